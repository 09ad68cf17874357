// Colors and character sets named or numbered as a layout stores them.
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

// Layouts store colors as blue-green-red, so 0x00FF0000 must come out as 0x0000FF. As 32 bits
// -16777201 is 0xFF00000F and -2147483633 is 0x8000000F: the high bytes differ, the low byte 0x0F
// is the same, and so must be the RGB.
TEST(Colors, NamesAndNumbersResolveToRgb)
{
    const struct {
        const char* name;
        std::optional<TColor> color;
        std::uint32_t rgb;
    } cases[] = {
        {"clBtnFace by name", ColorFromIdent("clBtnFace"), 0xF0F0F0},
        {"names ignore case", ColorFromIdent("CLWINDOW"), 0xFFFFFF},
        {"clWindowText", ColorFromIdent("clWindowText"), 0x000000},
        {"clRed is stored blue-green-red", ColorFromIdent("clRed"), 0xFF0000},
        {"explicit number", ColorFromNumber(0x00FF0000), 0x0000FF},
        {"system color, 0xFF high byte", ColorFromNumber(-16777201), 0xF0F0F0},
        {"system color, 0x80 high byte", ColorFromNumber(-2147483633), 0xF0F0F0},
    };
    for (const auto& c : cases) {
        // Stops before the dereference below, which is undefined for an empty optional.
        ASSERT_TRUE(c.color) << c.name;
        EXPECT_EQ(ColorToRgb(*c.color), c.rgb) << c.name;
    }
    EXPECT_EQ(ColorFromNumber(-16777201), clBtnFace);
    // The 64-bit type keeps 0xFF0000FF positive and lets 1 << 32 exist at all.
    for (std::int64_t invalid : {std::int64_t{0x12000000}, std::int64_t{0xFF0000FF}, std::int64_t{1} << 32})
        EXPECT_FALSE(ColorFromNumber(invalid)) << invalid;
    EXPECT_FALSE(ColorFromIdent("clBtnFaces"));
}

TEST(Charsets, Identifiers)
{
    EXPECT_EQ(CharsetFromIdent("DEFAULT_CHARSET"), DEFAULT_CHARSET);
    EXPECT_EQ(CharsetFromIdent("EASTEUROPE_CHARSET"), 238);
    EXPECT_EQ(CharsetFromIdent("RUSSIAN_CHARSET"), 204);
    // An unknown name must give no result, not fall back on DEFAULT_CHARSET.
    EXPECT_FALSE(CharsetFromIdent("LATIN2_CHARSET"));
}
