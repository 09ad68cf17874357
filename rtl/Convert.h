// Decimal text of integers and back.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised by StrToInt for text that is not a 32-bit integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string IntToStr(std::int64_t value);

// Reads an optionally signed decimal integer, or hexadecimal after "$" or "0x"; blanks before it
// are skipped. Anything else, or a value outside 32 bits, raises EConvertError.
int StrToInt(std::string_view text);
