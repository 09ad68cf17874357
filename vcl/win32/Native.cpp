// The Win32 backend's plain pieces (Native.h).
#include "vcl/win32/Native.h"

namespace vcl_win32 {

// Malformed UTF-8 becomes U+FFFD, as the other backends show it.
std::wstring ToWide(const std::string& utf8)
{
    // The API fails on a length of zero, so empty text never reaches it.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // Called without a buffer, this only counts the UTF-16 units. The explicit size keeps embedded
    // nulls and leaves the terminator out of the count. With flags of 0, malformed bytes are
    // replaced; MB_ERR_INVALID_CHARS would make the call fail instead.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string ToUtf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // Counts bytes first, as ToWide counts units: a single L'é' needs two. The last two arguments
    // must be null for CP_UTF8.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

TKey ToKey(WPARAM virtualKey, bool shift, bool ctrl, bool alt)
{
    // Tested before the key itself, so Ctrl+Tab is Other, not Tab. Shift matters to Tab alone:
    // Shift+Up is still Up.
    if (ctrl || alt)
        return TKey::Other;
    switch (virtualKey) {
    case VK_TAB: return shift ? TKey::BackTab : TKey::Tab;
    case VK_RETURN: return TKey::Enter;
    case VK_SPACE: return TKey::Space;
    case VK_ESCAPE: return TKey::Escape;
    case VK_UP: return TKey::Up;
    case VK_DOWN: return TKey::Down;
    case VK_LEFT: return TKey::Left;
    case VK_RIGHT: return TKey::Right;
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_HOME: return TKey::Home;
    case VK_END: return TKey::End;
    default: return TKey::Other;
    }
}

ScrollBars ScrollBarsFor(int clientWidth, int clientHeight, int extentWidth, int extentHeight, int verticalBarWidth,
                          int horizontalBarHeight)
{
    ScrollBars bars;
    // Twice: a bar shown the first time narrows the room for the other.
    for (int pass = 0; pass < 2; ++pass) {
        // Uses the bars found by the previous pass. Client 100 by 100, extent 95 by 120, bars 16:
        // the first pass finds only the vertical bar, the second has width 84 and adds the
        // horizontal one. A third could add nothing.
        const int width = clientWidth - (bars.vertical ? verticalBarWidth : 0);
        const int height = clientHeight - (bars.horizontal ? horizontalBarHeight : 0);
        // An extent that fits exactly needs no bar.
        bars = {extentWidth > width, extentHeight > height};
    }
    return bars;
}

// The layer's pixels (0xRRGGBB in 32 bits) are already a 32-bit DIB's (blue, green, red, unused
// in memory); a negative height keeps the rows top-down.
void DrawPicture(HDC dc, int left, int top, const TBitmap& picture)
{
    if (picture.Empty())
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const auto height = static_cast<UINT>(picture.Height);
    // Rows of 32-bit pixels are already aligned as a DIB requires, so the pixels go without
    // padding or copying.
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(picture.Width), height, 0, 0, 0, height, picture.Pixels.data(),
                      &info, DIB_RGB_COLORS);
}

COLORREF ToColorRef(TColor color)
{
    // A color without an RGB value becomes black.
    const std::uint32_t rgb = ColorToRgb(color).value_or(0);
    // COLORREF keeps red in the low byte: 0xFF8000 becomes 0x0080FF.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace vcl_win32
