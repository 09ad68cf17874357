// Lays out the text glyph by glyph at fractional pen positions, thresholds the anti-aliased
// coverage, and searches the pixel size and horizontal scale that fit the ink box exactly.
#include "tools/bannergen/BannerRender.h"

#include "tools/bannergen/Banner.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int InkThreshold = 128;  // coverage out of 255: 50% and more is ink

// Search ranges: pixel sizes in 26.6 fixed point, horizontal scales in 16.16.
constexpr FT_F26Dot6 SmallestSize = 4 * 64, LargestSize = 256 * 64;
constexpr FT_Fixed NarrowestScale = 0x10000 / 8, WidestScale = 0x10000 * 8;
constexpr FT_Fixed NoScale = 0x10000;
constexpr int FitRounds = 4;  // a new scale can change the height: refit the size a few times

// "U+010D": a character as Unicode writes it, at least four hex digits.
std::string CodePoint(char32_t character)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (auto value = static_cast<std::uint32_t>(character); value != 0 || text.size() < 4; value /= 16)
        text.insert(text.begin(), Digits[value % 16]);
    return "U+" + text;
}

// A FreeType library with one face open, released together.
class Font {
public:
    explicit Font(const std::string& path)
    {
        if (FT_Init_FreeType(&library_) != 0)
            throw BannerError("cannot start FreeType");
        const FT_Error error = FT_New_Face(library_, path.c_str(), 0, &face_);
        if (error != 0) {
            FT_Done_FreeType(library_);
            if (error == FT_Err_Cannot_Open_Resource)
                throw BannerError("cannot open font file '" + path + "'");
            if (error == FT_Err_Unknown_File_Format)
                throw BannerError("'" + path + "' is not a font file");
            throw BannerError("cannot read font file '" + path + "' (FreeType error " + std::to_string(error) + ")");
        }
        if (!FT_IS_SCALABLE(face_) || FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face_);
            FT_Done_FreeType(library_);
            throw BannerError("font '" + path + "' is not a scalable font with a Unicode character map");
        }
    }
    ~Font()
    {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FT_Face Face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

struct Point {
    int x, y;
};

// The ink pixels of a line, y downwards from the baseline, and their bounding box.
struct LineInk {
    std::vector<Point> pixels;
    int left = 0, right = -1, top = 0, bottom = -1;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    void Add(Point p)
    {
        if (pixels.empty()) {
            left = right = p.x;
            top = bottom = p.y;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        pixels.push_back(p);
    }
};

std::vector<FT_UInt> GlyphsOf(FT_Face face, std::u32string_view text, const std::string& fontPath)
{
    std::vector<FT_UInt> glyphs;
    for (const char32_t character : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, character);
        if (glyph == 0)
            throw BannerError("font '" + fontPath + "' has no glyph for " + CodePoint(character));
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// Renders the glyphs at `pixelSize` (26.6), each glyph and advance widened by `xScale` (16.16).
// Pen positions keep their fractions, so the width grows smoothly with the scale.
LineInk RenderLine(FT_Face face, const std::vector<FT_UInt>& glyphs, FT_F26Dot6 pixelSize, FT_Fixed xScale)
{
    if (FT_Set_Char_Size(face, 0, pixelSize, 72, 72) != 0)  // at 72 dpi a point is a pixel
        throw BannerError("FreeType cannot set the size " + std::to_string(pixelSize / 64) + " px");
    FT_Matrix widen{xScale, 0, 0, NoScale};
    LineInk ink;
    FT_Pos pen = 0;  // 26.6
    FT_UInt previous = 0;
    for (const FT_UInt glyph : glyphs) {
        FT_Vector kerning{0, 0};
        if (previous != 0 && FT_HAS_KERNING(face))
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kerning);
        pen += FT_MulFix(kerning.x, xScale);
        previous = glyph;

        FT_Vector penFraction{pen & 63, 0};
        FT_Set_Transform(face, &widen, &penFraction);
        // Hinted outlines keep serifs and stems whole after thresholding; unhinted ones lose them.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            throw BannerError("FreeType cannot render glyph " + std::to_string(glyph));
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int originX = static_cast<int>(pen >> 6) + face->glyph->bitmap_left;
        const int originY = -face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* coverage = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (coverage[column] >= InkThreshold)
                    ink.Add({originX + static_cast<int>(column), originY + static_cast<int>(row)});
        }
        // The unhinted advance: hinted ones are whole pixels and would make the width jump.
        pen += FT_MulFix(face->glyph->linearHoriAdvance >> 10, xScale);
    }
    return ink;
}

// The middle of the run of values in [low, high] whose measure is `target`, found by bisection
// of a measure that grows with the value; nullopt when no value has it.
std::optional<long> MiddleOfRun(long low, long high, int target, const std::function<int(long)>& measure)
{
    const auto firstReaching = [&](int wanted) {
        long first = low, end = high + 1;
        while (first < end) {
            const long middle = first + (end - first) / 2;
            if (measure(middle) >= wanted)
                end = middle;
            else
                first = middle + 1;
        }
        return first;
    };
    const long first = firstReaching(target);
    const long end = firstReaching(target + 1);
    if (first >= end)
        return std::nullopt;
    return first + (end - 1 - first) / 2;
}

}  // namespace

RenderedBanner RenderBanner(const std::string& fontPath, std::u32string_view text)
{
    const Font font(fontPath);
    const FT_Face face = font.Face();
    const std::vector<FT_UInt> glyphs = GlyphsOf(face, text, fontPath);

    const auto sizeFor = [&](FT_Fixed scale) {
        return MiddleOfRun(SmallestSize, LargestSize, Banner::InkHeight,
                           [&](long size) { return RenderLine(face, glyphs, size, scale).Height(); });
    };
    const auto scaleFor = [&](FT_F26Dot6 size) {
        return MiddleOfRun(NarrowestScale, WidestScale, Banner::InkWidth,
                           [&](long scale) { return RenderLine(face, glyphs, size, scale).Width(); });
    };

    std::optional<long> size = sizeFor(NoScale);
    for (int round = 0; round < FitRounds && size; ++round) {
        const std::optional<long> scale = scaleFor(*size);
        if (!scale)
            break;
        const LineInk ink = RenderLine(face, glyphs, *size, *scale);
        if (ink.Width() == Banner::InkWidth && ink.Height() == Banner::InkHeight) {
            TwoColorImage image(Banner::Width, Banner::Height);
            for (const Point p : ink.pixels)
                image.SetInk(Banner::InkLeft + p.x - ink.left, Banner::InkTop + p.y - ink.top);
            return {std::move(image), static_cast<double>(*size) / 64, static_cast<double>(*scale) / 0x10000};
        }
        size = sizeFor(*scale);
    }
    throw BannerError("cannot fit the text of font '" + fontPath + "' to " + std::to_string(Banner::InkWidth) +
                      " x " + std::to_string(Banner::InkHeight) + " pixels of ink");
}
