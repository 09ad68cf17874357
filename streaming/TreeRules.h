// The rules a tree must keep to be written or printed: what the binary stream and the text form
// both hold and both readers give back equal. The writer and the printer check every part
// against them as it is handed over (FormOutput), so what one accepts the other accepts too.
#pragma once

#include "streaming/Errors.h"
#include "streaming/Value.h"

#include <cstdint>
#include <string_view>

namespace streaming {

// Each gives the first rule the part breaks, or ErrorKind::None.

// A component's head: known flags, not both inherited and inline; a class name that is an
// identifier of at most MaxClassName bytes; a name that is empty or an identifier.
ErrorKind FaultOfHead(std::uint8_t flags, std::string_view className, std::string_view name);

// A property's name: a dotted identifier of at most 255 bytes, not a word that starts or ends a
// component in the text form.
ErrorKind FaultOfPropertyName(std::string_view name);

// A value but a list or a collection, whose parts are checked as they are handed over: a float
// that is a number and stays finite rounded to its kind (and, as Extended, not subnormal); a
// string that is text (UTF-8 that is UTF-8, an 8-bit string as DecodeEightBit reads it); an
// identifier that is no True, False or nil; names of a set that are identifiers.
ErrorKind FaultOfScalar(const Value& value);

}  // namespace streaming
