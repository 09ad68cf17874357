// Decimal text of integers and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string IntToStr(std::int64_t value);

// What StrToInt read: the integer, or why the text is not one.
struct TIntConversion {
    std::optional<int> Value;
    std::string Error;  // "'1a' is not a valid integer value" when there is no Value
};

// Reads an optionally signed decimal integer, or hexadecimal after "$" or "0x"; blanks before it
// are skipped. Anything else, or a value outside 32 bits, gives no Value but the Error.
TIntConversion StrToInt(std::string_view text);
