// Conversion between long double and the stored x87 extended layout. Done by value with
// frexp/ldexp, so it does not depend on the machine's own long double layout, only on it
// holding at least a 64-bit mantissa and a 15-bit exponent.
#include "streaming/Extended.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace streaming {

static_assert(std::numeric_limits<long double>::digits >= 64 && std::numeric_limits<long double>::max_exponent >= 16384,
              "long double must hold every x87 extended value");

constexpr int ExponentBias = 16383;
constexpr int MantissaBits = 64;
constexpr unsigned InfiniteExponent = 0x7FFF;
// The last mantissa bit of the smallest exponent field (0 and 1 share a scale).
constexpr int LowestLastBitExponent = 1 - ExponentBias - (MantissaBits - 1);

std::optional<long double> DecodeExtended(const unsigned char* bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = static_cast<int>(signAndExponent & InfiniteExponent);
    if (exponent == InfiniteExponent)
        return std::nullopt;
    // A zero exponent field means the same scale as 1, without an implicit leading bit.
    const int scale = (exponent == 0 ? 1 : exponent) - ExponentBias - (MantissaBits - 1);
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
    return negative ? -magnitude : magnitude;
}

int ExtendedLastBitExponent(long double value)
{
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent);  // |value| in [2^(binaryExponent-1), 2^binaryExponent)
    return std::max(binaryExponent - MantissaBits, LowestLastBitExponent);
}

bool EncodeExtended(long double value, unsigned char* bytes)
{
    std::uint64_t mantissa = 0;
    unsigned exponent = 0;
    bool inRange = std::isfinite(value);
    if (!inRange) {
        mantissa = std::uint64_t{1} << 63;
        exponent = InfiniteExponent;
    } else if (value != 0) {
        int lastBit = ExtendedLastBitExponent(value);
        const long double scaled = std::ldexp(std::fabs(value), -lastBit);  // below 2^64, exact
        const long double whole = std::trunc(scaled);
        const long double rest = scaled - whole;
        mantissa = static_cast<std::uint64_t>(whole);
        if (rest > 0.5L || (rest == 0.5L && (mantissa & 1) != 0)) {
            if (++mantissa == 0) {  // carried out of 64 bits
                mantissa = std::uint64_t{1} << 63;
                ++lastBit;
            }
        }
        // Without the leading bit the number is subnormal, stored with exponent field 0.
        if (mantissa >> 63 != 0)
            exponent = static_cast<unsigned>(lastBit + (MantissaBits - 1) + ExponentBias);
        if (exponent >= InfiniteExponent) {
            inRange = false;
            mantissa = std::uint64_t{1} << 63;
            exponent = InfiniteExponent;
        }
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    const unsigned signAndExponent = exponent | (std::signbit(value) ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    return inRange;
}

std::optional<long double> RoundToExtended(long double value)
{
    unsigned char bytes[10];
    if (!EncodeExtended(value, bytes))
        return std::nullopt;
    return DecodeExtended(bytes);
}

}  // namespace streaming
