// Reads a binary form stream ("TPF0" ...) into a component tree, which holds a copy of the bytes.
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Result.h"
#include "streaming/Value.h"

#include <string_view>
#include <variant>

namespace streaming {

// A raw stream: "TPF0", one component, nothing after it. Errors carry the byte offset.
Result<Form> ReadStream(std::string_view bytes);

// A raw stream, or a binary form file: the 16-bit resource header (FF 0A 00, the name and a zero
// byte, two flag bytes, a 4-byte size) and then the stream. Offsets count from the file's start.
Result<Form> ReadBinaryForm(std::string_view bytes);

// The same, handing each thing to `sink` as it is read instead of building a tree. On an error
// the sink has been given what came before it.
Result<std::monostate> ReadBinaryForm(std::string_view bytes, FormSink& sink);

}  // namespace streaming
