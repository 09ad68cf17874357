// Loaded by win_probe into the program's own thread through a window-procedure hook: a popup
// menu's items can be read only in the process that made the menu (under Wine another process
// gets no answer), so the hook reads them there and leaves them in shared memory for the probe.
#include "ui/tests/win32/MenuHook.h"

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK ReadMenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == RegisterWindowMessageW(MenuHookMessage)) {
        HANDLE shared = OpenFileMappingW(FILE_MAP_WRITE, FALSE, MenuHookMemory);
        auto* out = shared ? static_cast<wchar_t*>(MapViewOfFile(shared, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
        if (out) {
            // The items one a line, a separator as an empty line.
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(sent->hwnd, MN_GETHMENU, 0, 0));
            const int count = GetMenuItemCount(menu);
            std::size_t used = 0;
            for (int i = 0; i < count && used + 258 < MenuHookMemoryChars; ++i) {
                used += static_cast<std::size_t>(GetMenuStringW(menu, static_cast<UINT>(i), out + used, 256, MF_BYPOSITION));
                out[used++] = L'\n';
            }
            out[used] = L'\0';
            UnmapViewOfFile(out);
        }
        if (shared)
            CloseHandle(shared);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
