// Writes a two-color image as a BMP file and as the hex text of a picture property.
#include "tools/bannergen/BannerImage.h"

#include "streaming/Picture.h"
#include "streaming/TextPrinter.h"

#include <stdexcept>

// Holds a black-and-white image and turns it into bytes: EncodeBmp writes a complete BMP file, and
// PictureDataText wraps such a file as a printed picture property. Pixel access goes through
// Index, which throws for a coordinate outside the image. The image counts rows from the top and
// the file stores them from the bottom, so EncodeBmp walks them in reverse.
TwoColorImage::TwoColorImage(int width, int height)
    : width_(width), height_(height),
      ink_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("image size must be positive");
}

std::size_t TwoColorImage::Index(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range("pixel outside the image");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

namespace {

// Puts the lowest byte first: 80988 is 0x13C5C, so four bytes come out as 5C 3C 01 00.
void AppendLittleEndian(std::string& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i, value >>= 8)
        out.push_back(static_cast<char>(value & 0xFF));
}

}  // namespace

std::string EncodeBmp(const TwoColorImage& image)
{
    constexpr std::uint32_t HeadersSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780;  // 96 pixels per inch
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;

    std::string bmp = "BM";
    AppendLittleEndian(bmp, HeadersSize + pixelBytes, 4);  // file size
    AppendLittleEndian(bmp, 0, 4);                         // two reserved words
    AppendLittleEndian(bmp, HeadersSize, 4);               // offset of the pixels
    AppendLittleEndian(bmp, 40, 4);                        // info header size
    AppendLittleEndian(bmp, width, 4);
    AppendLittleEndian(bmp, height, 4);  // positive: rows bottom-up
    AppendLittleEndian(bmp, 1, 2);       // planes
    AppendLittleEndian(bmp, 24, 2);      // bits per pixel
    AppendLittleEndian(bmp, 0, 4);       // no compression
    AppendLittleEndian(bmp, pixelBytes, 4);
    AppendLittleEndian(bmp, PixelsPerMetre, 4);
    AppendLittleEndian(bmp, PixelsPerMetre, 4);
    AppendLittleEndian(bmp, 0, 4);  // colors used: no palette
    AppendLittleEndian(bmp, 0, 4);  // important colors

    // Ink and ground have three equal bytes per pixel, so the blue, green, red order needs no care
    // here.
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x)
            bmp.append(3, image.Ink(x, y) ? '\x00' : '\xFF');
        // Fills the row up to rowBytes: one byte for a width of 529, none when the width is a
        // multiple of 4.
        bmp.append(rowBytes - width * 3, '\0');
    }
    return bmp;
}

std::string PictureDataText(std::string_view bmpFile, int indent)
{
    // Checked before the subtraction below, which would wrap to a huge unsigned number for 0 or 1.
    if (indent < 2)
        throw std::invalid_argument("indent must be at least 2");
    const std::string data = streaming::FramePicture(streaming::BitmapClassName, bmpFile);
    const streaming::Property picture{"Picture.Data", streaming::Binary{data}};
    // The property line sits one level, two spaces, left of its data: an indent of 6 prints the
    // name at 4.
    return streaming::PrintProperty(picture, static_cast<std::size_t>(indent) - 2) + "\n";
}
