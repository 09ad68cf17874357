// BMP decoding, written for the uncompressed files that stored pictures hold.
#include "vcl/Bitmap.h"

#include "vcl/Graphics.h"
#include "rtl/LittleEndian.h"

#include <string>

using streaming::Error;
using streaming::Result;

namespace {

Error Fault(std::string message, std::size_t offset)
{
    return Error{std::move(message), 0, 0, offset};
}

std::uint32_t Rgb(unsigned char blue, unsigned char green, unsigned char red)
{
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

constexpr std::size_t fileHeaderSize = 14;

}  // namespace

Result<TBitmap> DecodeBitmap(std::string_view file)
{
    if (file.size() < fileHeaderSize + 4)
        return Fault("truncated bitmap header", file.size());
    if (file[0] != 'B' || file[1] != 'M')
        return Fault("not a bitmap file (no BM signature)", 0);
    const std::uint32_t fileSize = ReadU32(file, 2);
    if (fileSize != file.size())
        return Fault("bitmap file size field says " + std::to_string(fileSize) + ", " +
                         std::to_string(file.size()) + " bytes stored", 2);
    const std::uint32_t pixelOffset = ReadU32(file, 10);

    const std::uint32_t headerSize = ReadU32(file, fileHeaderSize);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return Fault("unsupported bitmap header size " + std::to_string(headerSize), fileHeaderSize);
    if (file.size() < fileHeaderSize + headerSize)
        return Fault("truncated bitmap header", file.size());

    const std::int32_t width = ReadI32(file, 18);
    const std::int32_t storedHeight = ReadI32(file, 22);
    const std::uint16_t planes = ReadU16(file, 26);
    const std::uint16_t bitsPerPixel = ReadU16(file, 28);
    const std::uint32_t compression = ReadU32(file, 30);
    const std::uint32_t colorsUsed = ReadU32(file, 46);

    if (width <= 0 || storedHeight == 0 || storedHeight == INT32_MIN)
        return Fault("invalid bitmap size " + std::to_string(width) + "x" + std::to_string(storedHeight), 18);
    if (planes != 1)
        return Fault("invalid plane count " + std::to_string(planes), 26);
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32)
        return Fault("unsupported " + std::to_string(bitsPerPixel) + " bits per pixel", 28);
    if (compression != 0)
        return Fault("compressed bitmaps are not supported", 30);

    // A palette, for 8 bits per pixel or fewer: blue, green, red, unused.
    std::vector<std::uint32_t> palette;
    if (bitsPerPixel <= 8) {
        const std::uint32_t capacity = 1u << bitsPerPixel;
        const std::uint32_t count = colorsUsed == 0 ? capacity : colorsUsed;
        if (count > capacity)
            return Fault("palette of " + std::to_string(count) + " colours is too large for " +
                             std::to_string(bitsPerPixel) + " bits per pixel", 46);
        const std::size_t paletteStart = fileHeaderSize + headerSize;
        if (paletteStart + 4 * std::size_t{count} > file.size())
            return Fault("truncated palette", file.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteStart + 4 * std::size_t{i};
            palette.push_back(Rgb(static_cast<unsigned char>(file[at]), static_cast<unsigned char>(file[at + 1]),
                                  static_cast<unsigned char>(file[at + 2])));
        }
        if (pixelOffset < paletteStart + 4 * std::size_t{count})
            return Fault("pixel data overlaps the palette", 10);
    } else if (pixelOffset < fileHeaderSize + headerSize) {
        return Fault("pixel data overlaps the header", 10);
    }

    const bool topDown = storedHeight < 0;
    const auto height = static_cast<std::uint32_t>(topDown ? -storedHeight : storedHeight);
    const auto columns = static_cast<std::uint32_t>(width);
    const std::uint64_t stride = (std::uint64_t{columns} * bitsPerPixel + 31) / 32 * 4;  // rows pad to 4 bytes
    const std::uint64_t needed = stride * height;
    if (pixelOffset > file.size() || needed > file.size() - pixelOffset)
        return Fault("truncated pixel data: " + std::to_string(needed) + " bytes needed, " +
                         std::to_string(pixelOffset > file.size() ? 0 : file.size() - pixelOffset) + " stored",
                     file.size());

    TBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = static_cast<int>(height);
    bitmap.Pixels.resize(std::size_t{columns} * height);
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::size_t rowStart = pixelOffset + static_cast<std::size_t>(stride * row);
        const std::uint32_t y = topDown ? row : height - 1 - row;
        for (std::uint32_t x = 0; x < columns; ++x) {
            auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(file[rowStart + i]); };
            std::uint32_t color = 0;
            if (bitsPerPixel <= 8) {
                const std::size_t bit = std::size_t{x} * bitsPerPixel;
                const unsigned shift = 8u - bitsPerPixel - static_cast<unsigned>(bit % 8);
                const std::uint32_t index = (std::uint32_t{byteAt(bit / 8)} >> shift) & ((1u << bitsPerPixel) - 1);
                if (index >= palette.size())
                    return Fault("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                                     std::to_string(index) + " of a palette of " + std::to_string(palette.size()),
                                 rowStart + bit / 8);
                color = palette[index];
            } else if (bitsPerPixel == 16) {  // 5 bits each of red, green, blue
                const unsigned value = byteAt(2 * x) | static_cast<unsigned>(byteAt(2 * x + 1)) << 8;
                auto expand = [](unsigned five) { return static_cast<unsigned char>(five << 3 | five >> 2); };
                color = Rgb(expand(value & 31u), expand(value >> 5 & 31u), expand(value >> 10 & 31u));
            } else {
                const std::size_t at = std::size_t{x} * (bitsPerPixel / 8u);
                color = Rgb(byteAt(at), byteAt(at + 1), byteAt(at + 2));
            }
            bitmap.Pixels[std::size_t{y} * columns + x] = color;
        }
    }
    return bitmap;
}

Result<TBitmap> DecodePictureData(std::string_view data)
{
    if (data.empty())
        return Fault("truncated picture data", 0);
    const auto nameLength = static_cast<unsigned char>(data[0]);
    if (data.size() < 1u + nameLength)
        return Fault("truncated picture data", data.size());
    const std::string_view className = data.substr(1, nameLength);
    if (className.empty()) {
        if (data.size() != 1)
            return Fault("stray bytes after an empty picture", 1);
        return TBitmap{};
    }
    if (!SameText(className, "TBitmap"))
        return Fault("unsupported picture class " + std::string(className), 1);
    const std::size_t sizeAt = 1u + nameLength;
    if (data.size() < sizeAt + 4)
        return Fault("truncated picture data", data.size());
    const std::uint32_t size = ReadU32(data, sizeAt);
    const std::size_t stored = data.size() - sizeAt - 4;
    if (size != stored)
        return Fault("bitmap size field says " + std::to_string(size) + ", " + std::to_string(stored) +
                         " bytes stored", sizeAt);
    Result<TBitmap> bitmap = DecodeBitmap(data.substr(sizeAt + 4));
    if (!bitmap)
        return Fault(bitmap.error().message, sizeAt + 4 + bitmap.error().offset);
    return bitmap;
}
