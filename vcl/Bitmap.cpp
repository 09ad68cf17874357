// BMP decoding, written for the uncompressed files that stored pictures hold.
#include "vcl/Bitmap.h"

#include "rtl/LittleEndian.h"
#include "streaming/Picture.h"

using streaming::Result;

namespace {

// Flattens a typed fault into the stream layer's form. Only the text and the offset survive, so a
// caller that needs the kind must look at it before this point.
streaming::Error ToStreamError(const BitmapError& error)
{
    streaming::Error result;
    result.message = Describe(error);
    result.offset = error.offset;
    return result;
}

// Lets a failed check return in one expression. Figures left out are zero, and their order has to
// match what Describe reads for that kind.
Result<TBitmap> Fault(BitmapErrorKind kind, std::size_t offset, std::array<std::uint64_t, 4> figures = {})
{
    return ToStreamError(BitmapError{kind, offset, figures, {}});
}

// Takes the bytes in the order the file stores them and packs them as 0x00RRGGBB: blue 0x10, green
// 0x20, red 0x30 gives 0x302010.
std::uint32_t Rgb(unsigned char blue, unsigned char green, unsigned char red)
{
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

// The info header starts right after these 14 bytes. The field offsets in DecodeBitmap count from
// the start of the file, so they already include them.
constexpr std::size_t FileHeaderSize = 14;

}  // namespace

// The meaning of each figure depends on the kind, so a change to an argument list in a Fault call
// needs the same change here. The last return covers a value outside the enumeration.
std::string Describe(const BitmapError& error)
{
    const auto& f = error.figures;
    auto n = [&](std::size_t i) { return std::to_string(f[i]); };
    switch (error.kind) {
    case BitmapErrorKind::TruncatedPictureData: return "truncated picture data";
    case BitmapErrorKind::StrayBytesAfterEmptyPicture: return "stray bytes after an empty picture";
    case BitmapErrorKind::UnsupportedPictureClass: return "unsupported picture class " + error.className;
    case BitmapErrorKind::PictureSizeMismatch: return "bitmap size field says " + n(0) + ", " + n(1) + " bytes stored";
    case BitmapErrorKind::TruncatedHeader: return "truncated bitmap header";
    case BitmapErrorKind::MissingSignature: return "not a bitmap file (no BM signature)";
    case BitmapErrorKind::FileSizeMismatch: return "bitmap file size field says " + n(0) + ", " + n(1) + " bytes stored";
    case BitmapErrorKind::UnsupportedHeaderSize: return "unsupported bitmap header size " + n(0);
    case BitmapErrorKind::InvalidSize:
        // The sizes were sign-extended into unsigned figures. Casting back makes a width of -5
        // print as -5 instead of a huge number.
        return "invalid bitmap size " + std::to_string(static_cast<std::int64_t>(f[0])) + "x" +
               std::to_string(static_cast<std::int64_t>(f[1]));
    case BitmapErrorKind::InvalidPlaneCount: return "invalid plane count " + n(0);
    case BitmapErrorKind::UnsupportedDepth: return "unsupported " + n(0) + " bits per pixel";
    case BitmapErrorKind::Compressed: return "compressed bitmaps are not supported";
    case BitmapErrorKind::PaletteTooLarge:
        return "palette of " + n(0) + " colours is too large for " + n(1) + " bits per pixel";
    case BitmapErrorKind::TruncatedPalette: return "truncated palette";
    case BitmapErrorKind::PixelsOverlapPalette: return "pixel data overlaps the palette";
    case BitmapErrorKind::PixelsOverlapHeader: return "pixel data overlaps the header";
    case BitmapErrorKind::TruncatedPixels: return "truncated pixel data: " + n(0) + " bytes needed, " + n(1) + " stored";
    case BitmapErrorKind::PixelOutsidePalette:
        return "pixel (" + n(0) + ", " + n(1) + ") uses colour " + n(2) + " of a palette of " + n(3);
    }
    return "unknown bitmap error";
}

// Checks the headers, the palette and the extent of the pixels before it allocates the picture,
// then unpacks row by row. The first fault ends decoding, and no partial picture is returned.
// Fault offsets count from the start of file.
Result<TBitmap> DecodeBitmap(std::string_view file)
{
    using enum BitmapErrorKind;
    // Four bytes past the file header are needed to read the info header's own size; the rest is
    // checked once that size is known.
    if (file.size() < FileHeaderSize + 4)
        return Fault(TruncatedHeader, file.size());
    if (file[0] != 'B' || file[1] != 'M')
        return Fault(MissingSignature, 0);
    const std::uint32_t fileSize = ReadU32(file, 2);
    // The match must be exact, so extra bytes at the end are refused just as missing ones are.
    if (fileSize != file.size())
        return Fault(FileSizeMismatch, 2, {fileSize, file.size()});
    const std::uint32_t pixelOffset = ReadU32(file, 10);

    const std::uint32_t headerSize = ReadU32(file, FileHeaderSize);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return Fault(UnsupportedHeaderSize, FileHeaderSize, {headerSize});
    // The smallest accepted header is 40 bytes, so from here on at least 54 bytes exist and the
    // fixed-offset reads below, the last ending at byte 50, stay inside the file.
    if (file.size() < FileHeaderSize + headerSize)
        return Fault(TruncatedHeader, file.size());

    const std::int32_t width = ReadI32(file, 18);
    const std::int32_t storedHeight = ReadI32(file, 22);
    const std::uint16_t planes = ReadU16(file, 26);
    const std::uint16_t bitsPerPixel = ReadU16(file, 28);
    const std::uint32_t compression = ReadU32(file, 30);
    const std::uint32_t colorsUsed = ReadU32(file, 46);

    // A negative height is legal and means rows stored top down. INT32_MIN is refused because its
    // negation below would overflow.
    if (width <= 0 || storedHeight == 0 || storedHeight == INT32_MIN)
        return Fault(InvalidSize, 18,
                     {static_cast<std::uint64_t>(std::int64_t{width}), static_cast<std::uint64_t>(std::int64_t{storedHeight})});
    if (planes != 1)
        return Fault(InvalidPlaneCount, 26, {planes});
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32)
        return Fault(UnsupportedDepth, 28, {bitsPerPixel});
    if (compression != 0)
        return Fault(Compressed, 30);

    // A palette, for 8 bits per pixel or fewer: blue, green, red, unused.
    std::vector<std::uint32_t> palette;
    if (bitsPerPixel <= 8) {
        const std::uint32_t capacity = 1u << bitsPerPixel;
        // Zero stands for a full palette, such as 16 colours at 4 bits per pixel. A smaller count
        // is allowed, which is why each pixel's index is checked later.
        const std::uint32_t count = colorsUsed == 0 ? capacity : colorsUsed;
        if (count > capacity)
            return Fault(PaletteTooLarge, 46, {count, bitsPerPixel});
        const std::size_t paletteStart = FileHeaderSize + headerSize;
        if (paletteStart + 4 * std::size_t{count} > file.size())
            return Fault(TruncatedPalette, file.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteStart + 4 * std::size_t{i};
            palette.push_back(Rgb(static_cast<unsigned char>(file[at]), static_cast<unsigned char>(file[at + 1]),
                                  static_cast<unsigned char>(file[at + 2])));
        }
        // A gap between palette and pixels is accepted, an overlap is not.
        if (pixelOffset < paletteStart + 4 * std::size_t{count})
            return Fault(PixelsOverlapPalette, 10);
    } else if (pixelOffset < FileHeaderSize + headerSize) {
        return Fault(PixelsOverlapHeader, 10);
    }

    const bool topDown = storedHeight < 0;
    const auto height = static_cast<std::uint32_t>(topDown ? -storedHeight : storedHeight);
    const auto columns = static_cast<std::uint32_t>(width);
    // Three pixels of 24 bits are 72 bits: (72 + 31) / 32 * 4 gives 12 bytes, 9 of data and 3 of
    // padding. With both dimensions below 2^31 and at most 32 bits per pixel, stride times height
    // still fits 64 bits.
    const std::uint64_t stride = (std::uint64_t{columns} * bitsPerPixel + 31) / 32 * 4;  // rows pad to 4 bytes
    const std::uint64_t needed = stride * height;
    // The offset is compared first so that the subtraction cannot wrap around. Passing this check
    // also bounds the allocation below by the file's real length, at most 8 pixels per stored
    // byte.
    if (pixelOffset > file.size() || needed > file.size() - pixelOffset)
        return Fault(TruncatedPixels, file.size(), {needed, pixelOffset > file.size() ? 0 : file.size() - pixelOffset});

    TBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = static_cast<int>(height);
    bitmap.Pixels.resize(std::size_t{columns} * height);
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::size_t rowStart = pixelOffset + static_cast<std::size_t>(stride * row);
        // Pixels are kept top row first. In a bottom-up file of height 3, stored row 0 becomes y =
        // 2.
        const std::uint32_t y = topDown ? row : height - 1 - row;
        for (std::uint32_t x = 0; x < columns; ++x) {
            auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(file[rowStart + i]); };
            std::uint32_t color = 0;
            if (bitsPerPixel <= 8) {
                const std::size_t bit = std::size_t{x} * bitsPerPixel;
                // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3 starts
                // at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                const unsigned shift = 8u - bitsPerPixel - static_cast<unsigned>(bit % 8);
                const std::uint32_t index = (std::uint32_t{byteAt(bit / 8)} >> shift) & ((1u << bitsPerPixel) - 1);
                if (index >= palette.size())
                    return Fault(PixelOutsidePalette, rowStart + bit / 8, {x, y, index, palette.size()});
                color = palette[index];
            } else if (bitsPerPixel == 16) {  // 5 bits each of red, green, blue
                const unsigned value = byteAt(2 * x) | static_cast<unsigned>(byteAt(2 * x + 1)) << 8;
                // Repeating the top bits in the low ones spreads 0..31 over the full 0..255: 31
                // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                auto expand = [](unsigned five) { return static_cast<unsigned char>(five << 3 | five >> 2); };
                color = Rgb(expand(value & 31u), expand(value >> 5 & 31u), expand(value >> 10 & 31u));
            } else {
                // At 32 bits per pixel the step is 4 bytes and the fourth byte is ignored.
                const std::size_t at = std::size_t{x} * (bitsPerPixel / 8u);
                color = Rgb(byteAt(at), byteAt(at + 1), byteAt(at + 2));
            }
            bitmap.Pixels[std::size_t{y} * columns + x] = color;
        }
    }
    return bitmap;
}

// Strips the picture's frame, then decodes the bitmap file inside it. Offsets in its errors count
// from the start of data, whichever of the two steps failed.
Result<TBitmap> DecodePictureData(std::string_view data)
{
    const streaming::PictureFrame frame = streaming::UnframePicture(data);
    if (frame.fault) {
        // Truncation is the starting kind, so its case below has nothing to change.
        BitmapError error{BitmapErrorKind::TruncatedPictureData, frame.faultOffset, {}, std::string(frame.className)};
        switch (*frame.fault) {
        case streaming::PictureFault::Truncated: break;
        case streaming::PictureFault::StrayBytes: error.kind = BitmapErrorKind::StrayBytesAfterEmptyPicture; break;
        case streaming::PictureFault::UnsupportedClass: error.kind = BitmapErrorKind::UnsupportedPictureClass; break;
        case streaming::PictureFault::SizeMismatch:
            error.kind = BitmapErrorKind::PictureSizeMismatch;
            error.figures = {frame.size, frame.file.size()};
            break;
        }
        return ToStreamError(error);
    }
    // No class name and no fault means a picture that was stored empty, which is a success and not
    // an error.
    if (frame.className.empty())
        return TBitmap{};
    Result<TBitmap> bitmap = DecodeBitmap(frame.file);
    if (!bitmap) {
        streaming::Error error = bitmap.error();
        // DecodeBitmap counts from the bitmap file's first byte. With the file at offset 12, a bad
        // plane count at 26 is reported at 38.
        error.offset += frame.fileOffset;  // where the fault lies in the picture data
        return error;
    }
    return bitmap;
}
