// Color and character-set identifiers, and the fixed color scheme behind system colors.
#include "vcl/Graphics.h"

#include "rtl/Text.h"
#include "vcl/Backend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// A light scheme: grey faces, white fields, black text.
static constexpr std::array<std::uint32_t, 25> SystemRgb = {
    0xC8C8C8,  // clScrollBar
    0x000000,  // clBackground
    0x99B4D1,  // clActiveCaption
    0xBFCDDB,  // clInactiveCaption
    0xF0F0F0,  // clMenu
    0xFFFFFF,  // clWindow
    0x646464,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0x000000,  // clCaptionText
    0xB4B4B4,  // clActiveBorder
    0xF4F7FC,  // clInactiveBorder
    0xABABAB,  // clAppWorkSpace
    0x0078D7,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xF0F0F0,  // clBtnFace
    0xA0A0A0,  // clBtnShadow
    0x6D6D6D,  // clGrayText
    0x000000,  // clBtnText
    0x434E54,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x696969,  // cl3DDkShadow
    0xE3E3E3,  // cl3DLight
    0x000000,  // clInfoText
    0xFFFFE1,  // clInfoBk
};

// An explicit color has its red and blue bytes swapped: clMaroon, 0x000080, gives 0x800000. A
// system color is looked up in SystemRgb instead.
std::optional<std::uint32_t> ColorToRgb(TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::uint32_t index = bits & 0xFFu;
        // The bits between the high bit and the low byte must be zero and the index below 25.
        // clBtnFace, 0x8000000F, has index 15 and gives 0xF0F0F0, while 0x80000019 has index 25
        // and gives nothing.
        if ((bits & 0x7FFFFF00u) != 0 || index >= SystemRgb.size())
            return std::nullopt;
        return SystemRgb[index];
    }
    // The high bit is clear here, but anything left in the top byte still makes it no explicit
    // color.
    if (bits > 0xFFFFFFu)
        return std::nullopt;
    // Stored as 0x00BBGGRR.
    return ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu);
}

// ColorFromIdent walks this list from the top and takes the first match. A system color added here
// also needs its entry in SystemRgb, at the position of its index.
static constexpr std::pair<std::string_view, TColor> ColorNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

std::optional<TColor> ColorFromIdent(std::string_view ident)
{
    for (const auto& [name, color] : ColorNames)
        if (SameText(name, ident))
            return color;
    return std::nullopt;
}

std::optional<TColor> ColorFromNumber(std::int64_t number)
{
    // The range covers both readings of a 32-bit value, so a layout may store clBtnFace as
    // -2147483633 or as 2147483663; the cast below turns both into 0x8000000F.
    if (number < INT32_MIN || number > UINT32_MAX)
        return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(number);
    // The top byte decides the kind. Both system forms end up with 0x80 there: -16777201 is
    // 0xFF00000F, its low 24 bits are 15, and SystemColor makes clBtnFace of them.
    const std::uint32_t high = bits >> 24;
    TColor color = 0;
    if (high == 0x80 || high == 0xFF)
        color = SystemColor(static_cast<int>(bits & 0xFFFFFFu));
    else if (high == 0)
        color = static_cast<TColor>(bits);
    else
        return std::nullopt;
    // Refuses system colors without an entry, such as 0x80000019, so every color returned here can
    // be turned into RGB by ColorToRgb. Explicit colors always pass, their top byte being 0.
    if (!ColorToRgb(color))
        return std::nullopt;
    return color;
}

static constexpr std::pair<std::string_view, TFontCharset> CharsetNames[] = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

std::optional<TFontCharset> CharsetFromIdent(std::string_view ident)
{
    for (const auto& [name, charset] : CharsetNames)
        if (SameText(name, ident))
            return charset;
    return std::nullopt;
}

std::optional<TFontCharset> CharsetFromNumber(std::int64_t number)
{
    // Only the range is tested, not the list of names, so 3 is accepted although no name stands
    // for it. Without the test the cast would wrap 256 round to 0.
    if (number < 0 || number > 255)
        return std::nullopt;
    return static_cast<TFontCharset>(number);
}

// The sign of Height chooses the meaning: -11 gives 11 directly, and only a positive height needs
// the face to be measured.
int FontPixelSize(const TFont& font)
{
    if (font.Height < 0)
        return -font.Height;
    if (font.Height == 0)
        return 11;
    const double lineHeight = backend::LineHeightAt100(font.Name);
    // Written as a negated comparison so that a NaN is caught together with zero and negative
    // measures, before the division below.
    if (!(lineHeight > 0))
        return font.Height;  // a face without a measure: the line's height as the size
    // Scales the face's line height at size 100 to the wanted one. With a measure of 125, a Height
    // of 16 gives 1600 / 125 = 12.8, rounded to 13. With 250, a Height of 1 gives 0.4, which
    // rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(font.Height * 100.0 / lineHeight)));
}
