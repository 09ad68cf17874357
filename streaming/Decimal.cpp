// Decimal text of floating-point values: std::from_chars and std::to_chars where the C++ library
// has them for the type (and reads it at full precision), else the C library's strtod family and
// snprintf. Where long double is wider than the stored extended format, the C library's results
// are rounded to it here; where the C library misrounds next to a power of two, they are checked
// exactly here.
#include "streaming/Decimal.h"

#include "streaming/Extended.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

// <charconv> with floating point, and long double as the stored extended format itself.
#if defined(__cpp_lib_to_chars)
#define STREAMING_CHARCONV_FLOATS 1
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define STREAMING_CHARCONV_EXTENDED 1
#endif
#endif

namespace streaming {
namespace {

enum class Precision { Single, Double, Extended };

Precision PrecisionOf(FloatKind kind)
{
    switch (kind) {
    case FloatKind::Single: return Precision::Single;
    case FloatKind::Date: return Precision::Double;
    case FloatKind::Extended:
    case FloatKind::Double: break;
    }
    return Precision::Extended;
}

// Significant digits enough to tell any two values of the precision apart.
int MostDigits(Precision precision)
{
    switch (precision) {
    case Precision::Single: return 9;
    case Precision::Double: return 17;
    case Precision::Extended: break;
    }
    return 21;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasNonzeroDigit(std::string_view text)
{
    for (const char c : text) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// A value read is kept when finite and not rounded away to zero. The text form cannot spell
// subnormal extended values exactly (as the binary reader refuses them), so none are read.
std::optional<long double> Checked(long double value, std::string_view text, Precision precision)
{
    if (!std::isfinite(value) || (value == 0 && HasNonzeroDigit(text)) ||
        (precision == Precision::Extended && std::fpclassify(value) == FP_SUBNORMAL))
        return std::nullopt;
    return value;
}

template <class Number>
[[maybe_unused]] std::optional<long double> ReadByCharconv(std::string_view text, Precision precision)
{
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return Checked(value, text, precision);
}

#ifdef STREAMING_CHARCONV_EXTENDED
// Whether std::from_chars reads long double at its full precision and range. Some libraries
// (mingw-w64's) read it as a double: "0.1" loses its last bits and "1e-4000" is out of range.
bool CharconvReadsExtended()
{
    static const bool precise = [] {
        const auto reads = [](std::string_view text, long double expected) {
            long double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc{} && end == text.data() + text.size() && value == expected;
        };
        return reads("0.1", 0.1L) && reads("1e-4000", 1e-4000L);
    }();
    return precise;
}
#endif

template <class Number>
[[maybe_unused]] std::string ShortestByCharconv(Number value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A decimal's significant digits, without leading or trailing zeros, and its scale: the value is
// 0.digits x 10^exponent. The decimal point may be any character that is not a digit.
struct Significant {
    std::string digits;
    long long exponent = 0;
};

Significant SignificantOf(std::string_view text)
{
    std::string all;
    long long integerDigits = -1;
    std::size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (IsDigit(text[i]))
            all += text[i];
        else
            integerDigits = static_cast<long long>(all.size());
    }
    if (integerDigits < 0)
        integerDigits = static_cast<long long>(all.size());
    long long exponent = 0;
    if (i < text.size()) {
        const bool negative = i + 1 < text.size() && text[i + 1] == '-';
        for (++i; i < text.size(); ++i)
            if (IsDigit(text[i]) && exponent < 1'000'000'000'000)  // far past any float's range
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    const std::size_t last = all.find_last_not_of('0');
    return Significant{all.substr(first, last + 1 - first), integerDigits - static_cast<long long>(first) + exponent};
}

// -1, 0 or 1 as the magnitude of decimal `a` is below, equal to or above that of `b`.
int CompareMagnitudes(std::string_view a, std::string_view b)
{
    const Significant x = SignificantOf(a), y = SignificantOf(b);
    if (x.digits.empty() || y.digits.empty())
        return static_cast<int>(!x.digits.empty()) - static_cast<int>(!y.digits.empty());
    if (x.exponent != y.exponent)
        return x.exponent < y.exponent ? -1 : 1;
    const int order = x.digits.compare(y.digits);
    return (order > 0) - (order < 0);
}

// Enough digits for the exact decimal of any value halfway between two extended values.
constexpr int ExactDigits = 12000;

// A long double wider than the extended format holds the text's value rounded to more bits than
// the format keeps. Rounding that again to the format is right unless it lands exactly halfway
// between two extended values: the text itself may lie a little above or below that point, or on
// it, as its digits compared with the halfway value's exact decimal tell. Called only where long
// double is that wide, so the compilers of other machines see no use of it.
[[maybe_unused]] long double SettleHalfway(long double value, std::string_view text)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    const long double scaled = std::ldexp(std::fabs(value), -ExtendedLastBitExponent(value));
    if (scaled - std::trunc(scaled) != 0.5L)
        return value;
    std::vector<char> exact(ExactDigits + 32);
    std::snprintf(exact.data(), exact.size(), "%.*Le", ExactDigits, value);
    const int side = CompareMagnitudes(text, exact.data());
    if (side == 0)
        return value;
    const long double away = std::copysign(std::numeric_limits<long double>::infinity(), value);
    return std::nextafter(value, side > 0 ? away : 0.0L);
}

// Whole numbers of any size, 32-bit limbs from the lowest: just enough to compare a decimal with
// a binary fraction exactly.
using Whole = std::vector<std::uint32_t>;

void MultiplyAdd(Whole& number, std::uint32_t factor, std::uint32_t addend = 0)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        number.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfFive(Whole& number, long long exponent)
{
    for (; exponent >= 13; exponent -= 13)
        MultiplyAdd(number, 1220703125);  // 5^13
    for (; exponent > 0; --exponent)
        MultiplyAdd(number, 5);
}

void MultiplyByPowerOfTwo(Whole& number, long long exponent)
{
    number.insert(number.begin(), static_cast<std::size_t>(exponent / 32), 0);
    for (exponent %= 32; exponent > 0; exponent -= std::min(exponent, 16LL))
        MultiplyAdd(number, std::uint32_t{1} << std::min(exponent, 16LL));
}

int Compare(Whole a, Whole b)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
    while (!b.empty() && b.back() == 0)
        b.pop_back();
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// -1, 0 or 1 as the magnitude of decimal `text` is below, equal to or above the midpoint of
// `a` and `b`, positive values of the same precision.
int CompareWithMidpoint(std::string_view text, long double a, long double b, int mantissaBits)
{
    const Significant decimal = SignificantOf(text);
    Whole left;
    for (const char digit : decimal.digits)
        MultiplyAdd(left, 10, static_cast<std::uint32_t>(digit - '0'));
    const long long decimalExponent = decimal.exponent - static_cast<long long>(decimal.digits.size());

    // a + b = (ma * 2^ea + mb * 2^eb), whole mantissas; the midpoint is half of it.
    int ea = 0, eb = 0;
    const auto ma = static_cast<std::uint64_t>(std::ldexp(std::frexp(a, &ea), mantissaBits));
    const auto mb = static_cast<std::uint64_t>(std::ldexp(std::frexp(b, &eb), mantissaBits));
    const int low = std::min(ea, eb);
    Whole sum{static_cast<std::uint32_t>(ma), static_cast<std::uint32_t>(ma >> 32)};
    MultiplyByPowerOfTwo(sum, ea - low);
    Whole other{static_cast<std::uint32_t>(mb), static_cast<std::uint32_t>(mb >> 32)};
    MultiplyByPowerOfTwo(other, eb - low);
    std::uint64_t carry = 0;
    sum.resize(std::max(sum.size(), other.size()) + 1, 0);
    for (std::size_t i = 0; i < sum.size(); ++i) {
        carry += std::uint64_t{sum[i]} + (i < other.size() ? other[i] : 0);
        sum[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    const long long binaryExponent = static_cast<long long>(low) - mantissaBits - 1;

    // left x 10^d against sum x 2^e, both made whole.
    if (decimalExponent >= 0) {
        MultiplyByPowerOfFive(left, decimalExponent);
        MultiplyByPowerOfTwo(left, decimalExponent);
    } else {
        MultiplyByPowerOfFive(sum, -decimalExponent);
        MultiplyByPowerOfTwo(sum, -decimalExponent);
    }
    if (binaryExponent >= 0)
        MultiplyByPowerOfTwo(sum, binaryExponent);
    else
        MultiplyByPowerOfTwo(left, -binaryExponent);
    return Compare(left, sum);
}

int MantissaBits(Precision precision)
{
    switch (precision) {
    case Precision::Single: return FLT_MANT_DIG;
    case Precision::Double: return DBL_MANT_DIG;
    case Precision::Extended: break;
    }
    return 64;
}

long double NextOf(long double value, long double toward, Precision precision)
{
    switch (precision) {
    case Precision::Single: return std::nextafter(static_cast<float>(value), static_cast<float>(toward));
    case Precision::Double: return std::nextafter(static_cast<double>(value), static_cast<double>(toward));
    case Precision::Extended: break;
    }
    return std::nextafter(value, toward);
}

bool MantissaIsEven(long double value, Precision precision)
{
    switch (precision) {
    case Precision::Single: {
        const auto single = static_cast<float>(value);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &single, sizeof bits);
        return bits % 2 == 0;
    }
    case Precision::Double: {
        const auto number = static_cast<double>(value);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return bits % 2 == 0;
    }
    case Precision::Extended: break;
    }
    int exponent = 0;  // a normal value: the C library's readers refuse subnormal extended ones
    return static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &exponent), 64)) % 2 == 0;
}

// Whether the C library reads decimals next to a power of two to the nearest value. Some
// (mingw-w64's) round them to the power of two, or away from it, by one unit.
bool CLibraryRoundsNearPowersOfTwo()
{
    static const bool exact = [] {
        const bool extendedExact = std::numeric_limits<long double>::digits != 64 ||
                                   std::strtold("9.44841223634355904288e-2697", nullptr) ==
                                       std::nextafter(std::ldexp(1.0L, -8956), 0.0L);
        return extendedExact &&
               std::strtod("9.5466761359362636e-153", nullptr) == std::nextafter(std::ldexp(1.0, -505), 0.0);
    }();
    return exact;
}

// The value of the precision nearest to `text`, from the C library's `value` that may be one unit
// off next to a power of two; ties to the even mantissa.
long double NearestNextToPowerOfTwo(long double value, std::string_view text, Precision precision)
{
    const int bits = MantissaBits(precision);
    // Extended values are long double's own only where it is the extended format.
    if (value == 0 || !std::isfinite(value) ||
        (precision == Precision::Extended && std::numeric_limits<long double>::digits != 64))
        return value;
    const long double magnitude = std::fabs(value);
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent);
    const long double toPowerOfTwo = std::min(fraction - 0.5L, 1 - fraction);
    if (toPowerOfTwo > std::ldexp(1.0L, -bits))  // more than one unit away
        return value;
    long double nearest = magnitude;
    const long double infinity = std::numeric_limits<long double>::infinity();
    for (int step = 0; step < 2; ++step) {  // the library's value is at most a unit off
        const long double above = NextOf(nearest, infinity, precision);
        const long double below = NextOf(nearest, 0, precision);
        const bool keepTies = MantissaIsEven(nearest, precision);
        if (std::isfinite(above)) {
            const int side = CompareWithMidpoint(text, nearest, above, bits);
            if (side > 0 || (side == 0 && !keepTies)) {
                nearest = above;
                continue;
            }
        }
        if (below > 0) {
            const int side = CompareWithMidpoint(text, below, nearest, bits);
            if (side < 0 || (side == 0 && !keepTies)) {
                nearest = below;
                continue;
            }
        }
        break;
    }
    return std::copysign(nearest, value);
}

// A decimal in scientific form: digits[0].digits[1...] x 10^exponent.
struct Scientific {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// From snprintf's "%.*Le": "-1.25e+07".
Scientific ScientificOf(const char* text)
{
    Scientific number;
    number.negative = *text == '-';
    for (; *text != 'e'; ++text)
        if (IsDigit(*text))
            number.digits += *text;
    number.exponent = std::atoi(text + 1);
    return number;
}

// One unit more in the last digit.
Scientific NextUp(Scientific number)
{
    std::size_t at = number.digits.size();
    while (at > 0 && number.digits[at - 1] == '9')
        number.digits[--at] = '0';
    if (at > 0) {
        ++number.digits[at - 1];
    } else {  // 9.99 -> 10.0, kept to its length as 1.00 x 10 more
        number.digits.insert(0, 1, '1');
        number.digits.pop_back();
        ++number.exponent;
    }
    return number;
}

// "-1.25e7", as the readers take it.
std::string PlainText(const Scientific& number)
{
    std::string text = number.negative ? "-" : "";
    text += number.digits[0];
    if (number.digits.size() > 1)
        text.append(".").append(number.digits, 1);
    return text + "e" + std::to_string(number.exponent);
}

// As std::to_chars lays out `value`, whose shortest digits `number` holds: fixed or scientific,
// whichever is shorter, fixed on a tie. A whole number written fixed has its exact digits, not
// the shortest ones padded with zeros: 134217728, not 134217730.
std::string LaidOut(Scientific number, long double value)
{
    std::string& digits = number.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int count = static_cast<int>(digits.size());
    const int exponent = number.exponent;

    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific.append(".").append(digits, 1);
    const std::string power = std::to_string(std::abs(exponent));
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;

    std::string fixed;
    if (exponent >= count - 1)
        fixed = digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');  // its length
    else if (exponent >= 0)
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
    else
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;

    if (fixed.size() > scientific.size())
        return (number.negative ? "-" : "") + scientific;
    if (exponent >= count - 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0Lf", value);
        return whole;
    }
    return (number.negative ? "-" : "") + fixed;
}

bool ReadsBackAs(const Scientific& number, long double value, FloatKind kind)
{
    const std::optional<long double> back = ReadDecimalByCLibrary(PlainText(number), kind);
    return back && *back == value && std::signbit(*back) == std::signbit(value);
}

// `value` as a value of the precision, as the binary writer stores it: infinite beyond its range.
long double Narrowed(long double value, Precision precision)
{
    switch (precision) {
    case Precision::Single: return static_cast<float>(value);
    case Precision::Double: return static_cast<double>(value);
    case Precision::Extended: break;
    }
    const std::optional<long double> rounded = RoundToExtended(value);
    return rounded ? *rounded : std::copysign(std::numeric_limits<long double>::infinity(), value);
}

// An infinity or NaN as std::to_chars spells it; no reader takes it back.
std::string NotFiniteText(long double value)
{
    const char* const sign = std::signbit(value) ? "-" : "";
    return std::string(sign) + (std::isnan(value) ? "nan" : "inf");
}

}  // namespace

std::optional<long double> ReadDecimalByCLibrary(std::string_view text, FloatKind kind)
{
    std::string copy(text);
    const std::string point = std::localeconv()->decimal_point;  // the C library reads the locale's
    if (const std::size_t at = copy.find('.'); at != std::string::npos && point != ".")
        copy.replace(at, 1, point);
    char* end = nullptr;
    long double value = 0;
    const Precision precision = PrecisionOf(kind);
    switch (precision) {
    case Precision::Single: value = std::strtof(copy.c_str(), &end); break;
    case Precision::Double: value = std::strtod(copy.c_str(), &end); break;
    case Precision::Extended: value = std::strtold(copy.c_str(), &end); break;
    }
    if (copy.empty() || end != copy.c_str() + copy.size())
        return std::nullopt;
    if (!CLibraryRoundsNearPowersOfTwo())
        value = NearestNextToPowerOfTwo(value, text, precision);
    if (precision == Precision::Extended) {
        if constexpr (std::numeric_limits<long double>::digits > 64)
            value = SettleHalfway(value, text);
        const std::optional<long double> rounded = RoundToExtended(value);
        if (!rounded)
            return std::nullopt;
        value = *rounded;
    }
    return Checked(value, text, precision);
}

std::string ShortestDecimalByCLibrary(long double value, FloatKind kind)
{
    value = Narrowed(value, PrecisionOf(kind));
    if (!std::isfinite(value))
        return NotFiniteText(value);
    const int mostDigits = MostDigits(PrecisionOf(kind));
    for (int digits = 1;; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
        const Scientific nearest = ScientificOf(text);
        if (ReadsBackAs(nearest, value, kind))
            return LaidOut(nearest, value);
        // At a power of two the values below lie closer together than those above, so the next
        // decimal up may read back where the nearest one, below the value, does not.
        const Scientific above = NextUp(nearest);
        if (ReadsBackAs(above, value, kind))
            return LaidOut(above, value);
        // As many digits as tell any two values of the kind apart always read back.
        if (digits == mostDigits)
            return LaidOut(nearest, value);
    }
}

std::optional<long double> ReadDecimal(std::string_view text, FloatKind kind)
{
#ifdef STREAMING_CHARCONV_FLOATS
    switch (PrecisionOf(kind)) {
    case Precision::Single: return ReadByCharconv<float>(text, Precision::Single);
    case Precision::Double: return ReadByCharconv<double>(text, Precision::Double);
    case Precision::Extended:
#ifdef STREAMING_CHARCONV_EXTENDED
        if (CharconvReadsExtended())
            return ReadByCharconv<long double>(text, Precision::Extended);
#endif
        break;
    }
#endif
    return ReadDecimalByCLibrary(text, kind);
}

std::string ShortestDecimal(long double value, FloatKind kind)
{
#ifdef STREAMING_CHARCONV_FLOATS
    switch (PrecisionOf(kind)) {
    case Precision::Single: return ShortestByCharconv(static_cast<float>(value));
    case Precision::Double: return ShortestByCharconv(static_cast<double>(value));
    case Precision::Extended:
#ifdef STREAMING_CHARCONV_EXTENDED
        return ShortestByCharconv(value);
#else
        break;
#endif
    }
#endif
    return ShortestDecimalByCLibrary(value, kind);
}

}  // namespace streaming
