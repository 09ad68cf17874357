// The banner checker: reads the BMP headers and pixels by hand, with no imaging library.
#include "tools/bannergen/BannerCheck.h"

#include "tools/bannergen/Banner.h"
#include "rtl/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Judges a BMP file in two stages and collects a line of text for each fault found. The header
// fields are compared first, at their fixed offsets, and some mismatches only add a line while
// others also rule out reading the pixels. If the geometry, the format and the extent of the pixel
// data hold, one pass over the pixels checks colors, ink box and hidden rows. The pixel reader
// does no checks of its own and relies on that first stage.
constexpr std::size_t HeadersSize = 14 + 40;  // file header, then the info header
// Rows are padded to a multiple of 4 bytes: 529 * 3 = 1587, which rounds up to 1588, so the pixels
// take 1588 * 51 = 80988 bytes.
constexpr std::size_t RowBytes = (Banner::Width * 3 + 3) / 4 * 4;
constexpr std::size_t PixelBytes = RowBytes * Banner::Height;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// Reads the pixels of a bitmap whose headers have passed; y counts from the top.
class Pixels {
public:
    // Keeps a view and no copy, so the file's bytes must outlive this object. substr throws if the
    // offset is past the end of the file.
    Pixels(std::string_view file, std::size_t offset) : data_(file.substr(offset)) {}

    // The caller keeps x and y inside the banner. For example, (0, 0) is stored row 50 and starts
    // at byte 50 * 1588 = 79400, while (0, 50) starts at byte 0.
    Rgb At(int x, int y) const
    {
        const std::size_t row = static_cast<std::size_t>(Banner::Height - 1 - y);  // stored bottom-up
        const std::size_t at = row * RowBytes + static_cast<std::size_t>(x) * 3;
        return {Byte(at + 2), Byte(at + 1), Byte(at)};  // stored blue, green, red
    }

private:
    // The cast goes through unsigned char because a plain char may be signed; 0xFF would then read
    // as -1 and no pixel would equal White.
    int Byte(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::string_view data_;
};

std::string Range(int first, int last) { return std::to_string(first) + ".." + std::to_string(last); }

void CheckPixels(const Pixels& pixels, std::vector<std::string>& problems)
{
    int offColorCount = 0;
    std::string firstOffColor;
    // The box starts inside out, so the first black pixel sets all four sides. If right is still
    // -1 after the loops, there was no black pixel.
    int left = Banner::Width, right = -1, top = Banner::Height, bottom = -1;
    bool hiddenRowsWhite = true;
    for (int y = 0; y < Banner::Height; ++y) {
        for (int x = 0; x < Banner::Width; ++x) {
            const Rgb color = pixels.At(x, y);
            // The increment comes last in the condition, so it runs for each off-color pixel and
            // for no other, while the body runs just for the first one.
            if (color != Black && color != White && offColorCount++ == 0) {
                // Formatted, not concatenated: g++ 12 reports a false overlap (-Wrestrict) in
                // a chain of std::string +.
                char text[80];
                std::snprintf(text, sizeof text, "(%d,%d,%d) at x %d, y %d", color.red, color.green, color.blue,
                              x, y);
                firstOffColor = text;
            }
            // Tests against white and not for black, so an off-color pixel in these rows is
            // reported here as well as in the color count.
            if (y >= Banner::FirstHiddenRow && color != White)
                hiddenRowsWhite = false;
            if (color == Black) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (offColorCount > 0)
        problems.push_back("pixels neither pure black nor pure white: " + std::to_string(offColorCount) +
                           ", the first " + firstOffColor);
    // Ink means pure black alone: a near-black pixel counts as off-color and does not stretch the
    // box.
    if (right < 0)
        problems.push_back("no ink: no pixel is black");
    else if (left != Banner::InkLeft || right != Banner::InkRight || top != Banner::InkTop ||
             bottom != Banner::InkBottom)
        problems.push_back("ink spans x " + Range(left, right) + ", y " + Range(top, bottom) + ", not x " +
                           Range(Banner::InkLeft, Banner::InkRight) + ", y " +
                           Range(Banner::InkTop, Banner::InkBottom));
    if (!hiddenRowsWhite)
        problems.push_back("rows 49 and 50 are not all white");
}

}  // namespace

std::vector<std::string> BannerProblems(std::string_view bmpFile)
{
    std::vector<std::string> problems;
    // The header reads below reach byte 38 at most, so this one test covers them. It returns at
    // once, as there are no fields to compare.
    if (bmpFile.size() < HeadersSize)
        return {"file is " + std::to_string(bmpFile.size()) + " bytes, too short for the 54 bytes of BMP headers"};

    if (bmpFile.substr(0, 2) != "BM")
        problems.push_back("signature is not \"BM\"");
    if (const std::uint32_t fileSize = ReadU32(bmpFile, 2); fileSize != bmpFile.size())
        problems.push_back("file size field says " + std::to_string(fileSize) + " bytes, the file has " +
                           std::to_string(bmpFile.size()));
    if (const std::uint32_t infoSize = ReadU32(bmpFile, 14); infoSize != 40)
        problems.push_back("info header size is " + std::to_string(infoSize) + ", not 40");
    if (const std::uint16_t planes = ReadU16(bmpFile, 26); planes != 1)
        problems.push_back("plane count is " + std::to_string(planes) + ", not 1");

    // Each of these makes the pixels unreadable as the banner's.
    bool pixelsReadable = true;
    // Read as signed because a BMP stored top-down has a negative height: -51 fails here, and At
    // can count on bottom-up rows.
    const std::int32_t width = ReadI32(bmpFile, 18), height = ReadI32(bmpFile, 22);
    if (width != Banner::Width || height != Banner::Height) {
        problems.push_back("bitmap is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, not 529 x 51 stored bottom-up");
        pixelsReadable = false;
    }
    if (const std::uint16_t bitsPerPixel = ReadU16(bmpFile, 28); bitsPerPixel != 24) {
        problems.push_back(std::to_string(bitsPerPixel) + " bits per pixel, not 24");
        pixelsReadable = false;
    }
    if (const std::uint32_t compression = ReadU32(bmpFile, 30); compression != 0) {
        problems.push_back("compression is " + std::to_string(compression) + ", not 0 (none)");
        pixelsReadable = false;
    }
    // The pixels' size follows from the geometry: compare only when that is right. 0 is allowed
    // for uncompressed pixels.
    const std::uint32_t imageSize = ReadU32(bmpFile, 34);
    // PixelBytes is worked out for the banner's own size, so this comparison would mean nothing
    // for another width, height or depth.
    if (pixelsReadable && imageSize != 0 && imageSize != PixelBytes)
        problems.push_back("image size field is " + std::to_string(imageSize) + ", not " +
                           std::to_string(PixelBytes));
    const std::uint32_t pixelOffset = ReadU32(bmpFile, 10);
    if (pixelOffset < HeadersSize) {
        problems.push_back("pixel data offset " + std::to_string(pixelOffset) + " lies inside the headers");
        // With the usual offset of 54 the pixels end at byte 54 + 80988 = 81042. Extra bytes after
        // that do not count as truncation.
        pixelsReadable = false;
    } else if (const std::size_t pixelsEnd = pixelOffset + PixelBytes; pixelsReadable && bmpFile.size() < pixelsEnd) {
        problems.push_back("pixel data is truncated: the pixels end at byte " + std::to_string(pixelsEnd) +
                           ", the file at byte " + std::to_string(bmpFile.size()));
        pixelsReadable = false;
    }

    // By now the size, depth, compression, offset and length have passed, which keeps each index
    // that At computes inside the file.
    if (pixelsReadable)
        CheckPixels(Pixels(bmpFile, pixelOffset), problems);
    return problems;
}
