// Reads the text form of a stored form (`object Form1: TForm1 ... end`) into a component tree,
// which holds a copy of the text and what was decoded from it.
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Result.h"
#include "streaming/Value.h"

#include <string_view>
#include <variant>

namespace streaming {

// Accepts a UTF-8 byte order mark, blank lines, CRLF line ends and trailing blanks. Integers
// get the smallest type that holds them; strings become String, LString or WString by the
// rules of the format. Errors carry a 1-based line and column (columns count bytes).
Result<Form> ParseText(std::string_view text);

// The same, handing each thing to `sink` as it is read instead of building a tree. On an error
// the sink has been given what came before it.
Result<std::monostate> ParseText(std::string_view text, FormSink& sink);

}  // namespace streaming
