// Prints a component tree as the text form (`object Form1: TForm1 ... end`).
#pragma once

#include "streaming/Value.h"

#include <string>

namespace streaming {

// Conventional layout: two spaces of indent a level; plain ASCII, with every character below 32
// or of 127 and above written as #N (N the character's code, a UTF-16 unit for wide strings);
// strings longer than 64 characters cut into pieces joined by " +" on following lines; binary as
// upper-case hex, 64 digits a line; floats in the fewest digits that read back to the same bits.
// Text read back gives the same tree, except that kinds the text cannot tell apart come back as
// the text form reads them (a 5 held in an Int32 reads back as Int8; an 8-bit string with
// characters above 127 as a WString; a Double as an Extended). A tree the readers could not
// have produced (a UTF-8 string that is not UTF-8) raises std::invalid_argument.
std::string PrintText(const Component& form);

}  // namespace streaming

namespace streaming {

// One property as PrintText lays it out among the properties of a component, its first line
// indented by `indent` spaces and the lines it runs on to deeper, without a final line break:
// `Picture.Data = {` and the hex lines below it, as tools that write a piece of a layout need.
std::string PrintProperty(const Property& property, std::size_t indent);

}  // namespace streaming
