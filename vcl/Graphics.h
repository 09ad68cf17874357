// Colors and fonts as the stored layout describes them, and the identifiers it names them by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

template <class C>
class TProperties;

// A color: 0x00BBGGRR for an explicit one, or a system color (high bit set, the color's
// index in the low byte) that stands for a part of the color scheme.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}
constexpr bool IsSystemColor(TColor color) { return color < 0; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// The color as 0xRRGGBB. System colors come from one fixed light scheme, so that the window
// looks the same on every desktop; nullopt for a system color index that does not exist.
std::optional<std::uint32_t> ColorToRgb(TColor color);

// A stored color: a name such as clBtnFace, or a number (a system color with 0x80 or 0xFF
// in its high byte, an explicit one with 0). nullopt when it names no color.
std::optional<TColor> ColorFromIdent(std::string_view ident);
std::optional<TColor> ColorFromNumber(std::int64_t number);

// Character sets, as stored. Texts here are Unicode, so the character set changes nothing
// that is drawn; it is kept because the layout states it.
using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;

std::optional<TFontCharset> CharsetFromIdent(std::string_view ident);
std::optional<TFontCharset> CharsetFromNumber(std::int64_t number);  // 0 to 255

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyles&) const = default;
};

// A font as stored: by name, with a height in pixels.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: height of the characters in pixels; positive: of the whole line
    TFontStyles Style;
    TColor Color = clWindowText;
    TFontCharset Charset = DEFAULT_CHARSET;
    bool operator==(const TFont&) const = default;

    static const TProperties<TFont> Properties;  // Name, Height, Style, Color, Charset
};

// The size in pixels (the em) that a toolkit draws the font at: a negative Height is that size,
// 0 the default of 11 pixels, and a positive one the height of the whole line, ascent plus
// descent, which the face's own proportions turn into a size (never below 1).
int FontPixelSize(const TFont& font);

