/*
 * Converts integers to text and text to 32-bit integers through the locale-independent charconv
 * functions. StrToInt strips blanks, one sign and a radix prefix in that order, parses the rest as
 * an unsigned magnitude and applies the sign last.
 */
#include "rtl/Convert.h"

#include <charconv>
#include <limits>

std::string IntToStr(std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

TIntConversion StrToInt(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int radix = 10;
    if (rest.starts_with('$')) {
        radix = 16;
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        radix = 16;
        rest.remove_prefix(2);
    }

    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, radix);
    // The negative side reaches one further, so 2147483648 passes only after a minus. $FFFFFFFF is
    // over the limit and is not read as -1.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (rest.empty() || error != std::errc{} || end != rest.data() + rest.size() || magnitude > limit)
        return {std::nullopt, std::string("'").append(text).append("' is not a valid integer value")};
    // Negated in 64 bits, because 2147483648 does not fit a positive int.
    return {negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude), {}};
}
