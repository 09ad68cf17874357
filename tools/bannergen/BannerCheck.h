// Checks that a BMP file has the banner's properties: size, format, two colors, ink box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Takes the bytes of a whole BMP file. Returns one line for each property the file violates,
// empty when it is a good banner: valid headers, 529 x 51 pixels, 24 bits per pixel,
// uncompressed, only pure black and pure white, ink exactly in x 22..505 and y 17..33, and
// the last two rows white. Pixel checks are skipped when the headers do not allow reading them.
std::vector<std::string> BannerProblems(std::string_view bmpFile);
