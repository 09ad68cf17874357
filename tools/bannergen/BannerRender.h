// Renders the banner's line of text with FreeType, fitted to the banner's ink box.
#pragma once

#include "tools/bannergen/BannerImage.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The banner's text: "determine the sum of the numbers written in the chosen positional
// numeral system".
constexpr std::u32string_view BannerText = U"Určte súčet čísel zapísaných v zvolenej pozičnej číselnej sústave.";

// A font that cannot be used, or a text that cannot be fitted; the message is one line.
class BannerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RenderedBanner {
    TwoColorImage image;    // the whole banner, black ink on white
    double pixelSize;        // the font's size, pixels per em
    double horizontalScale;  // the factor applied to every glyph's width and advance
};

// Renders `text` with the font file at `fontPath`, coverage of 50% or more becoming ink. Picks
// the pixel size that makes the ink as high as the ink box, then the horizontal scale that
// makes it as wide, and puts the ink box in its place in a banner-sized image. Raises
// BannerError when the font cannot be read, lacks a glyph of the text, or cannot be fitted.
RenderedBanner RenderBanner(const std::string& fontPath, std::u32string_view text = BannerText);
