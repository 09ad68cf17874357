// The 10-byte x87 extended float of binary streams, held in a long double.
#pragma once

#include <optional>

namespace streaming {

// From the stored bytes (64-bit mantissa with explicit leading 1, then sign and 15-bit exponent,
// little-endian); nullopt for an infinity or NaN.
std::optional<long double> DecodeExtended(const unsigned char* bytes);

// To 10 stored bytes; `value` must be finite.
void EncodeExtended(long double value, unsigned char* bytes);

}  // namespace streaming
