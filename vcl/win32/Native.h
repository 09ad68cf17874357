// The Win32 backend's plain pieces: texts between UTF-8 and the API's UTF-16, virtual keys as
// the layer's keys, which scroll bars a client area needs, and a picture drawn as a DIB. Private
// to the backend (and its tests).
#pragma once

#include "vcl/Backend.h"

#include <windows.h>

#include <string>

namespace vcl_win32 {

std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& wide);

// The key a WM_KEYDOWN names, with the modifiers held (Tab with Shift is BackTab); a key held
// with Ctrl or Alt is Other, as is every key the layer does not name.
TKey ToKey(WPARAM virtualKey, bool shift, bool ctrl, bool alt);

// The scroll bars a client area of the given size needs to show an extent: a bar takes its
// width (height) from the room left to the content, which may make the other bar needed too.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    bool operator==(const ScrollBars&) const = default;
};
ScrollBars ScrollBarsFor(int clientWidth, int clientHeight, int extentWidth, int extentHeight, int verticalBarWidth,
                          int horizontalBarHeight);

// Draws the picture's pixels one to one from (left, top) of the device context.
void DrawPicture(HDC dc, int left, int top, const TBitmap& picture);

// The color as GDI's COLORREF.
COLORREF ToColorRef(TColor color);

// A function of a DLL in the system folder, by name; nullptr where either is missing. For the
// calls a run seldom needs, which would slow every start if the program imported them.
template <typename TFunction>
TFunction SystemFunction(const wchar_t* library, const char* name)
{
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace vcl_win32
