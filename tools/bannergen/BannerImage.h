// A black-on-white image and the two forms the generator writes it in: a BMP file and the
// text of a picture property for the window's text-form layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Pixels are ink (black) or ground (white); y counts from the top.
class TwoColorImage {
public:
    TwoColorImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Ink(int x, int y) const { return ink_[Index(x, y)] != 0; }
    void SetInk(int x, int y, bool ink = true) { ink_[Index(x, y)] = ink ? 1 : 0; }

private:
    std::size_t Index(int x, int y) const;

    int width_, height_;
    std::vector<std::uint8_t> ink_;  // one byte a pixel, rows top-down
};

// A complete BMP file: file header, 40-byte info header, 24 bits per pixel, no compression,
// rows bottom-up and padded to 4 bytes, 96 pixels per inch.
std::string EncodeBmp(const TwoColorImage& image);

// The picture property holding the BMP file as the text form prints it: `Picture.Data = {`
// indented by indent - 2, the picture data (streaming/Picture.h) as upper-case hex, 64 digits a
// line, each line indented by `indent` spaces, `}` right after the last digit, and a line break.
// `indent` must be at least 2.
std::string PictureDataText(std::string_view bmpFile, int indent);
