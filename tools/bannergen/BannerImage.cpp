// Writes a two-colour image as a BMP file and as the hex text of a picture property.
#include "tools/bannergen/BannerImage.h"

#include <stdexcept>

TwoColourImage::TwoColourImage(int width, int height)
    : width_(width), height_(height),
      ink_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("image size must be positive");
}

std::size_t TwoColourImage::Index(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range("pixel outside the image");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

namespace {

void AppendLittleEndian(std::string& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i, value >>= 8)
        out.push_back(static_cast<char>(value & 0xFF));
}

}  // namespace

std::string EncodeBmp(const TwoColourImage& image)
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
    AppendLittleEndian(bmp, 0, 4);  // colours used: no palette
    AppendLittleEndian(bmp, 0, 4);  // important colours

    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x)
            bmp.append(3, image.Ink(x, y) ? '\x00' : '\xFF');
        bmp.append(rowBytes - width * 3, '\0');
    }
    return bmp;
}

std::string PictureDataText(std::string_view bmpFile, int indent)
{
    if (indent < 2)
        throw std::invalid_argument("indent must be at least 2");
    constexpr std::string_view ClassName = "TBitmap";
    std::string data(1, static_cast<char>(ClassName.size()));
    data += ClassName;
    AppendLittleEndian(data, static_cast<std::uint32_t>(bmpFile.size()), 4);
    data += bmpFile;

    constexpr std::size_t BytesPerLine = 32;  // 64 hex digits
    constexpr char HexDigits[] = "0123456789ABCDEF";
    const std::string lineIndent(static_cast<std::size_t>(indent), ' ');
    std::string text = std::string(lineIndent.size() - 2, ' ') + "Picture.Data = {";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % BytesPerLine == 0)
            text += "\n" + lineIndent;
        const auto byte = static_cast<unsigned char>(data[i]);
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0x0F];
    }
    return text + "}\n";
}
