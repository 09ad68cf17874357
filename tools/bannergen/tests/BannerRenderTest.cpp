// The renderer's refusals: a glyph the font lacks, a text that cannot fill the ink box.
#include "tools/bannergen/BannerRender.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string RenderError(std::u32string_view text)
{
    try {
        RenderBanner(SERIF_FONT_PATH, text);
    } catch (const BannerError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(RenderBanner, RefusesTextsItCannotRenderOrFit)
{
    if (!std::filesystem::exists(SERIF_FONT_PATH))
        GTEST_SKIP() << SERIF_FONT_PATH << " is not installed";
    const std::string font = SERIF_FONT_PATH;
    const std::string cannotFit = "cannot fit the text of font '" + font + "' to 484 x 17 pixels of ink";
    const struct {
        std::u32string_view text;
        std::string error;
    } cases[] = {
        {U"Určte 中", "font '" + font + "' has no glyph for U+4E2D"},
        {U"", cannotFit},
        {U"   ", cannotFit},  // no ink at all
        {U".", cannotFit},    // 17 rows high, a dot is far too narrow even at the widest scale
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderError(c.text), c.error) << c.text.size() << " characters";
}
