// BMP decoding: every supported pixel depth both ways up, and malformed files with their errors.
#include "vcl/Bitmap.h"

#include "streaming/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Spells a value as four bytes, lowest first, the order in which BMP files store their numbers:
// U32(79) gives 4F 00 00 00. Shifting the value instead of copying its memory keeps the result the
// same on every host.
std::string U32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

void Append32(std::string& bytes, std::uint32_t value)
{
    bytes += U32(value);
}

// The file with `bytes` written over it at `at`.
std::string Patched(std::string file, std::size_t at, const std::string& bytes)
{
    // Replaces as many bytes as it inserts, so the file keeps its length and later fields stay at
    // their offsets. `at` must not lie past the end, or replace() throws.
    return file.replace(at, bytes.size(), bytes);
}

void Append16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// The color the test bitmaps give pixel (x, y): distinct, and exact in 5 bits a channel too.
std::uint32_t Expected(int x, int y, int bitsPerPixel)
{
    // The palette index times a fixed step, the same product Bmp() writes into its palette. Index
    // 12, the highest in the 9x3 bitmaps, gives 0xC18240. From index 16 on the product no longer
    // fits in 24 bits, while a palette entry keeps just the low three bytes, so larger 8-bit test
    // bitmaps need another formula.
    if (bitsPerPixel <= 8)
        return 0x102030u * static_cast<std::uint32_t>((x + 2 * y) % (1 << bitsPerPixel));
    // Widens five bits to eight by repeating the top three below them: 7 becomes 57 and 31 becomes
    // 255. Dropping the low three bits gives the five back, so a 16-bit file loses nothing.
    const auto channel = [](int value) {
        const auto five = static_cast<std::uint32_t>(value) & 31u;
        return five << 3 | five >> 2;
    };
    return channel(3 * x) << 16 | channel(5 * y) << 8 | channel(x + y + 7);
}

// A BMP file of the given depth whose pixels are Expected(); rows stored top-down when asked.
std::string Bmp(int width, int height, int bitsPerPixel, bool topDown)
{
    const int colors = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    // Rows are padded to a multiple of four bytes. Nine pixels take 4 bytes at 1 bit (40 / 32 = 1
    // unit) and 28 at 24 bits (247 / 32 = 7 units).
    const int stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::string pixels;
    for (int row = 0; row < height; ++row) {
        // `row` counts in file order and `y` from the top of the picture; bottom-up, the first
        // stored row is the last one seen.
        const int y = topDown ? row : height - 1 - row;
        std::string line(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = Expected(x, y, bitsPerPixel);
            if (bitsPerPixel <= 8) {
                const int index = (x + 2 * y) % colors;
                const int bit = x * bitsPerPixel;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0 within one byte; at 1 bit, x = 8 starts byte 1 with a shift of 7.
                // Neighbours share a byte, hence the |= onto a zeroed line.
                line[static_cast<std::size_t>(bit / 8)] |= static_cast<char>(index << (8 - bitsPerPixel - bit % 8));
            } else if (bitsPerPixel == 16) {
                // Five bits a channel, red highest and the top bit clear. Pixel (0, 0) is
                // 0x000039, stored as 7.
                const auto value = static_cast<std::uint16_t>((rgb >> 19 & 31) << 10 | (rgb >> 11 & 31) << 5 | (rgb >> 3 & 31));
                line[static_cast<std::size_t>(2 * x)] = static_cast<char>(value & 0xFF);
                line[static_cast<std::size_t>(2 * x + 1)] = static_cast<char>(value >> 8);
            } else {
                // Blue, green, red; at 32 bits the fourth byte keeps the zero the line was filled
                // with.
                const auto at = static_cast<std::size_t>(x * bitsPerPixel / 8);
                line[at] = static_cast<char>(rgb & 0xFF);
                line[at + 1] = static_cast<char>(rgb >> 8 & 0xFF);
                line[at + 2] = static_cast<char>(rgb >> 16);
            }
        }
        pixels += line;
    }
    std::string file = "BM";
    // File header, info header and four bytes per palette entry: 54 without a palette, 62 at 1
    // bit, 1078 at 8 bits. The fields below must keep their order and widths, because the tests
    // patch them by offset: width at 18, planes at 26, bits per pixel at 28, colors used at 46.
    const auto pixelOffset = static_cast<std::uint32_t>(14 + 40 + 4 * colors);
    Append32(file, pixelOffset + static_cast<std::uint32_t>(pixels.size()));
    Append32(file, 0);
    Append32(file, pixelOffset);
    Append32(file, 40);
    Append32(file, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top; the cast keeps its two's complement bits.
    Append32(file, static_cast<std::uint32_t>(topDown ? -height : height));
    Append16(file, 1);
    Append16(file, static_cast<std::uint16_t>(bitsPerPixel));
    Append32(file, 0);
    Append32(file, static_cast<std::uint32_t>(pixels.size()));
    Append32(file, 2835);
    Append32(file, 2835);
    // Zero colors used means the full palette for the depth, which is what the loop below writes.
    Append32(file, 0);
    Append32(file, 0);
    for (int i = 0; i < colors; ++i) {
        const std::uint32_t rgb = 0x102030u * static_cast<std::uint32_t>(i);
        file += static_cast<char>(rgb & 0xFF);
        file += static_cast<char>(rgb >> 8 & 0xFF);
        file += static_cast<char>(rgb >> 16);
        file += '\0';
    }
    return file + pixels;
}

}  // namespace

TEST(DecodeBitmap, EveryDepthBottomUpAndTopDown)
{
    constexpr int Width = 9;  // rows of every depth need padding, and 1-bit rows cross a byte
    constexpr int Height = 3;
    for (int bitsPerPixel : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(bitsPerPixel) + (topDown ? " bits, top-down" : " bits, bottom-up"));
            const streaming::Result<TBitmap> bitmap = DecodeBitmap(Bmp(Width, Height, bitsPerPixel, topDown));
            ASSERT_TRUE(bitmap.ok()) << bitmap.error().message;
            ASSERT_EQ(bitmap.value().Width, Width);
            ASSERT_EQ(bitmap.value().Height, Height);
            // Both row orders are held to the same Expected(x, y), so a decoder that ignored the
            // sign of the height would return the rows flipped and fail here.
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    ASSERT_EQ(bitmap.value().Pixel(x, y), Expected(x, y, bitsPerPixel)) << "pixel " << x << ", " << y;
        }
}

TEST(DecodeBitmap, MalformedFilesGiveTheirFault)
{
    // 54 + 2 x 12 makes 78 bytes, the size the messages below quote. The case cut by 4 bytes also
    // sets the size field to 74, or the size check would answer first. The huge case overwrites
    // width and height together; its 3000000000 bytes a row times 1000000000 rows needs 64-bit
    // arithmetic.
    const std::string good = Bmp(4, 2, 24, false);  // rows of 12 bytes, pixels from offset 54
    const struct {
        const char* name;
        std::function<std::string(std::string)> spoil;
        std::string message;
        std::size_t offset;  // of the fault: the field that is wrong, or the end of a file cut short
    } cases[] = {
        {"too short for a header", [](std::string f) { return f.substr(0, 10); }, "truncated bitmap header", 10},
        {"no signature", [](std::string f) { return Patched(f, 0, "X"); }, "not a bitmap file (no BM signature)", 0},
        {"file size field", [](std::string f) { return Patched(f, 2, U32(79)); }, "bitmap file size field says 79, 78 bytes stored", 2},
        {"core header", [](std::string f) { return Patched(f, 14, U32(12)); }, "unsupported bitmap header size 12", 14},
        {"zero width", [](std::string f) { return Patched(f, 18, U32(0)); }, "invalid bitmap size 0x2", 18},
        {"negative width", [](std::string f) { return Patched(f, 18, U32(static_cast<std::uint32_t>(-3))); },
         "invalid bitmap size -3x2", 18},
        {"two planes", [](std::string f) { return Patched(f, 26, "\x02"); }, "invalid plane count 2", 26},
        {"2 bits per pixel", [](std::string f) { return Patched(f, 28, "\x02"); }, "unsupported 2 bits per pixel", 28},
        {"run-length coded", [](std::string f) { return Patched(f, 30, U32(1)); }, "compressed bitmaps are not supported", 30},
        {"pixels cut short", [](std::string f) { return Patched(f.substr(0, f.size() - 4), 2, U32(74)); },
         "truncated pixel data: 24 bytes needed, 20 stored", 74},
        {"huge size in a small file", [](std::string f) { return Patched(f, 18, U32(1000000000) + U32(1000000000)); },
         "truncated pixel data: 3000000000000000000 bytes needed, 24 stored", 78},
        {"pixel offset past the end", [](std::string f) { return Patched(f, 10, U32(5000)); },
         "truncated pixel data: 24 bytes needed, 0 stored", 78},
        {"pixel offset inside the header", [](std::string f) { return Patched(f, 10, U32(20)); }, "pixel data overlaps the header", 10},
    };
    for (const auto& c : cases) {
        const streaming::Result<TBitmap> bitmap = DecodeBitmap(c.spoil(good));
        // Stops at a file that decodes after all, since there is no error to read from it.
        ASSERT_FALSE(bitmap.ok()) << c.name;
        EXPECT_EQ(bitmap.error().message, c.message) << c.name;
        EXPECT_EQ(bitmap.error().offset, c.offset) << c.name;
    }
}

TEST(DecodeBitmap, PaletteFaults)
{
    // Offset 46 holds the colors used; one bit can tell only two apart.
    const std::string tooLarge = Patched(Bmp(4, 2, 1, false), 46, U32(3));
    EXPECT_EQ(DecodeBitmap(tooLarge).error().message, "palette of 3 colours is too large for 1 bits per pixel");

    // Four colors declared where the pixels use up to 15: the first pixel past them is named.
    const std::string shortPalette = Patched(Bmp(8, 2, 4, true), 46, U32(4));
    // Stored top-down, row 0 comes first and its indices equal x, so x = 4 is the first beyond
    // entries 0 to 3. The pixel offset is unchanged, so the pixels are still found.
    EXPECT_EQ(DecodeBitmap(shortPalette).error().message, "pixel (4, 0) uses colour 4 of a palette of 4");

    // The palette would run from 54 to 1078, but the file ends at 154, after 25 of 256 entries.
    // The size field is patched to match, so that the palette is what fails.
    const std::string cutPalette = Patched(Bmp(4, 2, 8, false).substr(0, 154), 2, U32(154));
    EXPECT_EQ(DecodeBitmap(cutPalette).error().message, "truncated palette");
}

TEST(DecodePictureData, BitmapPictures)
{
    const std::string file = Bmp(3, 2, 24, false);
    const streaming::Result<TBitmap> picture = DecodePictureData(streaming::FramePicture("TBitmap", file));
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_EQ(picture.value().Width, 3);
    // The last pixel of the bottom row, which this bottom-up file stores first.
    EXPECT_EQ(picture.value().Pixel(2, 1), Expected(2, 1, 24));

    const streaming::Result<TBitmap> empty = DecodePictureData(std::string(1, '\0'));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().Empty());

    // The 12 bytes are a length byte, the seven letters of TBitmap and a four-byte size. The
    // shortened file in the last row is framed with its true length, so the frame passes and the
    // file's own size field, at 2, is reported at 14. The two zero bytes need an explicit length,
    // as a plain literal would end at the first.
    const struct {
        std::string data;
        std::string message;
        std::size_t offset;  // in the picture data: a fault in the file lies 12 bytes further in
    } faults[] = {
        {"", "truncated picture data", 0},
        {"\x07TBitm", "truncated picture data", 6},
        {"\x07TBitmap\x10", "truncated picture data", 9},
        {std::string("\0\0", 2), "stray bytes after an empty picture", 1},
        {streaming::FramePicture("TJPEGImage", file), "unsupported picture class TJPEGImage", 1},
        {streaming::FramePicture("TBitmap", file) + "!", "bitmap size field says 78, 79 bytes stored", 8},
        {streaming::FramePicture("TBitmap", file.substr(0, 60)), "bitmap file size field says 78, 60 bytes stored", 14},
    };
    for (const auto& fault : faults) {
        const streaming::Result<TBitmap> result = DecodePictureData(fault.data);
        ASSERT_FALSE(result.ok()) << fault.message;
        EXPECT_EQ(result.error().message, fault.message);
        EXPECT_EQ(result.error().offset, fault.offset) << fault.message;
    }
}
