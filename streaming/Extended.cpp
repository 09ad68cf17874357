// Conversion between long double and the stored x87 extended layout. Done by value with
// frexp/ldexp, so it does not depend on the machine's own long double layout, only on it
// holding a 64-bit mantissa.
#include "streaming/Extended.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace streaming {

static_assert(std::numeric_limits<long double>::digits >= 64, "long double must hold an x87 extended value");

constexpr int ExponentBias = 16383;
constexpr int MantissaBits = 64;

std::optional<long double> DecodeExtended(const unsigned char* bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
    if (exponent == 0x7FFF)
        return std::nullopt;
    // A zero exponent field means the same scale as 1, without an implicit leading bit.
    const int scale = (exponent == 0 ? 1 : exponent) - ExponentBias - (MantissaBits - 1);
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
    return negative ? -magnitude : magnitude;
}

void EncodeExtended(long double value, unsigned char* bytes)
{
    std::uint64_t mantissa = 0;
    unsigned exponent = 0;
    if (value != 0) {
        int binaryExponent = 0;
        const long double fraction = std::frexp(std::fabs(value), &binaryExponent);  // in [0.5, 1)
        const int biased = binaryExponent - 1 + ExponentBias;
        if (biased > 0) {
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
            exponent = static_cast<unsigned>(biased);
        } else {  // subnormal: scaled as for exponent field 1, without the leading bit
            mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(value), ExponentBias - 1 + MantissaBits - 1));
        }
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    const unsigned signAndExponent = exponent | (std::signbit(value) ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
}

}  // namespace streaming
