/*
 * Checks that case folding touches ASCII letters only, using the characters next to the letter
 * ranges and two-byte UTF-8 letters.
 */
#include "rtl/Text.h"

#include <gtest/gtest.h>

TEST(SameText, AsciiLettersIgnoreCaseOtherBytesMustMatch)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Caption", "CAPTION", true},
        {"font.height", "Font.Height", true},
        {"", "", true},
        {"Edit1", "Edit2", false},
        {"Edit", "Edit1", false},
        {"[", "{", false},  // '[' + 32 is '{': only letters fold
        {"@", "`", false},
        {"\xC4\x8D", "\xC4\x8C", false},  // "č" and "Č": bytes above 127 are compared as they are
    };
    // Each pair is compared in both orders, as the result must not depend on which text comes
    // first.
    for (const auto& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(UpperCase, OnlyAsciiLettersChange)
{
    EXPECT_EQ(UpperCase("TForm1"), "TFORM1");
    // '`' and '{' stand just before 'a' and just after 'z', so an off-by-one range would change
    // them.
    EXPECT_EQ(UpperCase("a_z{`}@"), "A_Z{`}@");
    EXPECT_EQ(UpperCase("S\xC4\x8D\xC3\xADtanie"), "S\xC4\x8D\xC3\xADTANIE");
    EXPECT_EQ(UpperCase(""), "");
}
