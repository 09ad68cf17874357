// The 10-byte x87 extended float of binary streams, held in a long double. The conversions work
// by value, so they give the same bytes and values whether long double is that format itself or
// a wider one (IEEE quadruple precision, as in WebAssembly).
#pragma once

#include <optional>

namespace streaming {

// From the stored bytes (64-bit mantissa with explicit leading 1, then sign and 15-bit exponent,
// little-endian); nullopt for an infinity or NaN.
std::optional<long double> DecodeExtended(const unsigned char* bytes);

// To 10 stored bytes, rounded to a 64-bit mantissa (ties to even) where long double holds more;
// false, and the bytes of an infinity, when `value` is infinite or rounds beyond the format's range.
bool EncodeExtended(long double value, unsigned char* bytes);

// `value` rounded to the nearest extended value (ties to even); nullopt beyond the format's range.
std::optional<long double> RoundToExtended(long double value);

// The exponent of the last mantissa bit of an extended value of `value`'s size (finite, nonzero):
// the extended values around it are whole multiples of 2 to this power.
int ExtendedLastBitExponent(long double value);

}  // namespace streaming
