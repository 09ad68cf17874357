/*
 * Checks both conversions at the edges of their ranges, and that StrToInt fills either the value
 * or the error, with the rejected text quoted unchanged.
 */
#include "rtl/Convert.h"

#include <gtest/gtest.h>

#include <limits>

TEST(IntToStr, DecimalText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(StrToInt, AcceptedTexts)
{
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit
    // int.
    const struct { const char* text; int value; } cases[] = {
        {"0", 0}, {"9", 9}, {"05", 5}, {"+5", 5}, {"-17", -17}, {"  12", 12},
        {"$1F", 31}, {"0x10", 16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const TIntConversion conversion = StrToInt(c.text);
        EXPECT_EQ(conversion.Value, c.value) << c.text;
        EXPECT_EQ(conversion.Error, "") << c.text;
    }
}

TEST(StrToInt, RejectedTextsGiveNoValueButTheReason)
{
    // 2147483648 parses and then exceeds the limit, while the 23-digit text already overflows the
    // 64-bit parse. In "+-1" the second sign is refused because only one is stripped.
    for (const char* text : {"", " ", "-", "+", "5 ", "1a", "abc", "2147483648", "-2147483649",
                             "$", "0x", "+-1", "\xc4\x8d", "99999999999999999999999"}) {
        const TIntConversion conversion = StrToInt(text);
        EXPECT_EQ(conversion.Value, std::nullopt) << "accepted '" << text << "'";
        EXPECT_EQ(conversion.Error, std::string("'").append(text).append("' is not a valid integer value"));
    }
}
