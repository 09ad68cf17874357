// What the Win32 backend's peers share: the record of the native windows they make, the
// messages a control's window sends its parent, and the component's name on a window.
#include "vcl/win32/Peers.h"

#include "vcl/win32/ControlPeer.h"

namespace vcl_win32 {

// The component's name as a global atom, for tools that look for a control by name.
static const wchar_t* const NameProperty = L"vcl.name";

NativeWindow* NativeOf(HWND window)
{
    return PeerOf<NativeWindow>(window);
}

bool HandToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    NativeWindow* native = lParam ? NativeOf(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (!native)
        return false;
    switch (message) {
    case WM_COMMAND:
        native->peer->Notified(native->item, HIWORD(wParam));
        result = 0;
        return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = reinterpret_cast<LRESULT>(native->peer->Colors(reinterpret_cast<HDC>(wParam)));
        return true;
    default: return false;
    }
}

void AddNameProperty(HWND window, const std::string& name)
{
    if (const ATOM atom = name.empty() ? 0 : GlobalAddAtomW(ToWide(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void SetNameProperty(HWND window, const std::string& name)
{
    if (const auto old = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, NameProperty))))
        GlobalDeleteAtom(old);
    AddNameProperty(window, name);
}

void RemoveNameProperty(HWND window)
{
    SetNameProperty(window, "");
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace vcl_win32

namespace backend {

std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events)
{
    return std::make_unique<vcl_win32::ControlPeer>(kind, events);
}

}  // namespace backend
