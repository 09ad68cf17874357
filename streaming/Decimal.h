// Floating-point values as decimal text, for the text form. Extended values (and Double ones,
// which the text form reads back as Extended) are read and printed at the stored format's own
// precision, a 64-bit mantissa, so the text is the same whatever the machine's long double is.
#pragma once

#include "streaming/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace streaming {

// The value of `text` = ["-"] digits ["." digits] [("e" | "E") ["+" | "-"] digits], rounded to
// the nearest value of `kind` (ties to even); nullopt when that is infinite, or zero while the
// digits are not.
std::optional<long double> ReadDecimal(std::string_view text, FloatKind kind);

// The shortest text that ReadDecimal reads back as `value` (first rounded to `kind`, as the
// binary writer stores it), the nearest to it of those, laid out as std::to_chars lays numbers
// out: "1.5", "-0", "6e+20", "2.5e-07". A value that is not finite as its kind is spelled as
// std::to_chars spells it ("inf", "-inf", "nan"), which no reader takes back.
std::string ShortestDecimal(long double value, FloatKind kind);

// The two above by the C library's strtod family and snprintf: what they use where <charconv>
// has no floating point or long double is not the stored extended format. Declared for the tests,
// which hold both ways to the same results.
std::optional<long double> ReadDecimalByCLibrary(std::string_view text, FloatKind kind);
std::string ShortestDecimalByCLibrary(long double value, FloatKind kind);

}  // namespace streaming
