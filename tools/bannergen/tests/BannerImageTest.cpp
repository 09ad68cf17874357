// Byte-exact BMP encoding and the picture property's hex text.
#include "tools/bannergen/BannerImage.h"

#include <gtest/gtest.h>

TEST(EncodeBmp, HeadersAndBottomUpPaddedRows)
{
    TwoColorImage image(3, 2);
    image.SetInk(0, 0);
    image.SetInk(2, 1);
    const std::string expected{
        "BM" "\x4E\0\0\0" "\0\0\0\0" "\x36\0\0\0"                      // file size 78, reserved, pixels at 54
        "\x28\0\0\0" "\x03\0\0\0" "\x02\0\0\0" "\x01\0" "\x18\0"      // info header: 3 x 2, 1 plane, 24 bits
        "\0\0\0\0" "\x18\0\0\0" "\xC4\x0E\0\0" "\xC4\x0E\0\0" "\0\0\0\0" "\0\0\0\0"
        "\xFF\xFF\xFF" "\xFF\xFF\xFF" "\0\0\0" "\0\0\0"                // bottom row, padded from 9 to 12 bytes
        "\0\0\0" "\xFF\xFF\xFF" "\xFF\xFF\xFF" "\0\0\0",               // top row
        78};
    EXPECT_EQ(EncodeBmp(image), expected);
}

TEST(PictureDataText, ClassNameSizeAndHexLines)
{
    const struct {
        std::string bmp;
        int indent;
        std::string text;
    } cases[] = {
        // 12 bytes of prefix and 20 of bitmap fill exactly one line: the brace follows it.
        {std::string(20, '\x0A'), 6,
         "    Picture.Data = {\n"
         "      07544269746D6170140000000A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A}\n"},
        {std::string(21, '\xA0'), 2,
         "Picture.Data = {\n"
         "  07544269746D617015000000A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0\n"
         "  A0}\n"},
        {std::string("\x01\x02\x03", 3), 4,
         "  Picture.Data = {\n"
         "    07544269746D617003000000010203}\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureDataText(c.bmp, c.indent), c.text) << "indent " << c.indent;
    // The size takes four bytes, least significant first.
    const std::string start = "  Picture.Data = {\n    07544269746D617045230100";
    EXPECT_EQ(PictureDataText(std::string(0x012345, 'x'), 4).substr(0, start.size()), start);
    EXPECT_THROW(PictureDataText("BM", 1), std::invalid_argument);
}
