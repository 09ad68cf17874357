// Reads the text form of a stored form (`object Form1: TForm1 ... end`) into a component tree.
#pragma once

#include "streaming/Result.h"
#include "streaming/Value.h"

#include <string_view>

namespace streaming {

// Accepts a UTF-8 byte order mark, blank lines, CRLF line ends and trailing blanks. Integers
// get the smallest type that holds them; strings become String, LString or WString by the
// rules of the format. Errors carry a 1-based line and column (columns count bytes).
Result<Component> ParseText(std::string_view text);

}  // namespace streaming
