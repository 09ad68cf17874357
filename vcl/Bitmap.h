// Device-independent bitmaps: decoding the BMP files that a picture stores.
#pragma once

#include "streaming/Result.h"

#include <cstdint>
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

// A complete BMP file ("BM", the info header, palette, pixels) of 1, 4, 8, 16, 24 or 32 bits per
// pixel, uncompressed, stored bottom-up or top-down. Anything else is an error; the error's
// offset is where in the file the fault lies.
streaming::Result<TBitmap> DecodeBitmap(std::string_view file);

// A picture as stored: the graphic's class name as a short string, then for "TBitmap" a 4-byte
// size and the BMP file. A zero-length class name is an empty picture.
streaming::Result<TBitmap> DecodePictureData(std::string_view data);
