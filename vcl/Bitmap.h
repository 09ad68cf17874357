// Device-independent bitmaps: decoding the BMP files that a picture stores.
#pragma once

#include "streaming/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, rows from the top, Width pixels each

    bool Empty() const { return Pixels.empty(); }
    std::uint32_t Pixel(int x, int y) const
    {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
};

// What the decoders find wrong with a picture.
enum class BitmapErrorKind : std::uint8_t {
    // the picture data around the file
    TruncatedPictureData,
    StrayBytesAfterEmptyPicture,
    UnsupportedPictureClass,
    PictureSizeMismatch,
    // the BMP file
    TruncatedHeader,
    MissingSignature,
    FileSizeMismatch,
    UnsupportedHeaderSize,
    InvalidSize,
    InvalidPlaneCount,
    UnsupportedDepth,
    Compressed,
    PaletteTooLarge,
    TruncatedPalette,
    PixelsOverlapPalette,
    PixelsOverlapHeader,
    TruncatedPixels,
    PixelOutsidePalette,
};

// A fault: its kind, where it lies, and the figures its message gives, in the message's order
// (a signed figure, the stored size of InvalidSize, as its two's complement).
struct BitmapError {
    BitmapErrorKind kind;
    std::size_t offset = 0;  // byte offset of the fault in the data given to the decoder
    std::array<std::uint64_t, 4> figures{};
    std::string className;  // UnsupportedPictureClass: the class found
};

// The words for a fault, without its position: "invalid plane count 2".
std::string Describe(const BitmapError& error);

// Both decoders return the stream readers' result: Describe's words and the fault's offset.

// A complete BMP file ("BM", the info header, palette, pixels) of 1, 4, 8, 16, 24 or 32 bits per
// pixel, uncompressed, stored bottom-up or top-down. Anything else is an error.
streaming::Result<TBitmap> DecodeBitmap(std::string_view file);

// A picture as stored (streaming/Picture.h): an empty one, or a bitmap.
streaming::Result<TBitmap> DecodePictureData(std::string_view data);
