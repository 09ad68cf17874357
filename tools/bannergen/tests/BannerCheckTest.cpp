// The checker accepts a good banner and names the fault of each broken one.
#include "tools/bannergen/BannerCheck.h"
#include "tools/bannergen/BannerImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Ink at two opposite corners of the ink box and a stroke between its left and right edges.
TwoColorImage GoodImage()
{
    TwoColorImage image(529, 51);
    // The two corner pixels set the vertical bounds, y 17 to 33; the stroke at y 25 alone would
    // cover a single row. Clearing (505,33), as one case below does, pulls the bottom bound up to
    // 25.
    image.SetInk(22, 17);
    image.SetInk(505, 33);
    // The stroke reaches both side edges, so x still spans 22 to 505 when a corner pixel is
    // cleared. A case that removes a corner thus changes only the y range in the message.
    for (int x = 22; x <= 505; ++x)
        image.SetInk(x, 25);
    return image;
}

// Changes the picture before it is encoded, so the headers still agree with the pixels and only
// the ink can be at fault.
std::string Drawn(const std::function<void(TwoColorImage&)>& change)
{
    TwoColorImage image = GoodImage();
    change(image);
    return EncodeBmp(image);
}

// Changes the bytes after encoding, which reaches what drawing in two colours does not: header
// fields, the file's length and grey or tinted pixels.
std::string Edited(const std::function<void(std::string&)>& change)
{
    std::string bmp = EncodeBmp(GoodImage());
    change(bmp);
    return bmp;
}

// Overwrites four bytes in place, least significant first, so `bytes` must already reach `at` + 4.
// The height -51 arrives as 0xFFFFFFCD and is stored as CD FF FF FF.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

// Offset of a pixel's blue byte in the good file: rows of 1588 bytes stored bottom-up.
std::size_t PixelAt(int x, int y) { return 54 + static_cast<std::size_t>(50 - y) * 1588 + static_cast<std::size_t>(x) * 3; }

}  // namespace

TEST(BannerProblems, GoodBitmapHasNone)
{
    EXPECT_EQ(BannerProblems(EncodeBmp(GoodImage())), std::vector<std::string>{});
}

// The whole list is compared, so an extra problem or another order fails a case too. In the case
// of two off-white pixels the one at y 3 must be named first, although the bottom-up file stores
// row 4 before row 3: "first" counts from the top of the picture.
TEST(BannerProblems, EachBrokenBitmapGivesItsProblems)
{
    const struct {
        const char* name;
        std::string file;
        // In the order the checker reports them; an empty list means that the file is accepted.
        std::vector<std::string> problems;
    } cases[] = {
        {"too short for headers", EncodeBmp(GoodImage()).substr(0, 53),
         {"file is 53 bytes, too short for the 54 bytes of BMP headers"}},
        {"truncated", Edited([](std::string& b) { b.resize(b.size() - 10); }),
         {"file size field says 81042 bytes, the file has 81032",
          "pixel data is truncated: the pixels end at byte 81042, the file at byte 81032"}},
        {"wrong signature", Edited([](std::string& b) { b[1] = 'A'; }), {"signature is not \"BM\""}},
        {"wrong size", EncodeBmp(TwoColorImage(530, 51)), {"bitmap is 530 x 51 pixels, not 529 x 51 stored bottom-up"}},
        {"rows top-down", Edited([](std::string& b) { Put32(b, 22, static_cast<std::uint32_t>(-51)); }),
         {"bitmap is 529 x -51 pixels, not 529 x 51 stored bottom-up"}},
        {"short info header", Edited([](std::string& b) { Put32(b, 14, 12); }), {"info header size is 12, not 40"}},
        {"two planes", Edited([](std::string& b) { b[26] = 2; }), {"plane count is 2, not 1"}},
        {"32 bits per pixel", Edited([](std::string& b) { b[28] = 32; }), {"32 bits per pixel, not 24"}},
        {"compressed", Edited([](std::string& b) { Put32(b, 30, 1); }), {"compression is 1, not 0 (none)"}},
        {"image size field", Edited([](std::string& b) { Put32(b, 34, 100); }), {"image size field is 100, not 80988"}},
        {"pixel offset in headers", Edited([](std::string& b) { Put32(b, 10, 40); }),
         {"pixel data offset 40 lies inside the headers"}},
        {"grey pixel", Edited([](std::string& b) { b.replace(PixelAt(100, 40), 3, "\x80\x80\x80"); }),
         {"pixels neither pure black nor pure white: 1, the first (128,128,128) at x 100, y 40"}},
        {"ink pixel nearly black", Edited([](std::string& b) { b[PixelAt(300, 25) + 2] = 1; }),
         {"pixels neither pure black nor pure white: 1, the first (1,0,0) at x 300, y 25"}},
        {"two off-white pixels", Edited([](std::string& b) { b[PixelAt(5, 3)] = '\xFE'; b[PixelAt(0, 4)] = 0; }),
         {"pixels neither pure black nor pure white: 2, the first (255,255,254) at x 5, y 3"}},
        {"ink left of the box", Drawn([](TwoColorImage& i) { i.SetInk(21, 30); }),
         {"ink spans x 21..505, y 17..33, not x 22..505, y 17..33"}},
        {"ink above the box", Drawn([](TwoColorImage& i) { i.SetInk(200, 16); }),
         {"ink spans x 22..505, y 16..33, not x 22..505, y 17..33"}},
        {"ink short of the bottom", Drawn([](TwoColorImage& i) { i.SetInk(505, 33, false); }),
         {"ink spans x 22..505, y 17..25, not x 22..505, y 17..33"}},
        {"no ink", EncodeBmp(TwoColorImage(529, 51)), {"no ink: no pixel is black"}},
        {"ink in the hidden rows", Drawn([](TwoColorImage& i) { i.SetInk(300, 49); }),
         {"ink spans x 22..505, y 17..49, not x 22..505, y 17..33", "rows 49 and 50 are not all white"}},
        {"grey in the last row", Edited([](std::string& b) { b[PixelAt(528, 50)] = '\x7F'; }),
         {"pixels neither pure black nor pure white: 1, the first (255,255,127) at x 528, y 50",
          "rows 49 and 50 are not all white"}},
        // Pixels that start after a gap are read from where the header says, not from byte 54.
        {"gap before the pixels is fine", Edited([](std::string& b) {
             // The four bytes go in right after the headers and move the pixels from byte 54 to
             // byte 58.
             b.insert(54, 4, '\x55');
             // Must follow the insert, since it stores the new length, 81042 + 4 = 81046. With the
             // old value the checker would report the size field, as it does for the truncated
             // file.
             Put32(b, 2, static_cast<std::uint32_t>(b.size()));
             Put32(b, 10, 58);
         }),
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BannerProblems(c.file), c.problems) << c.name;
}
