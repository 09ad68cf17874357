// What the Win32 backend's peers share (ControlPeer.h, FormPeer.h): the record of each native
// window they make, the toolkit's windows and resources, and the component's name on a window.
#pragma once

#include "vcl/Backend.h"
#include "vcl/win32/Native.h"

#include <string>
#include <unordered_map>

namespace vcl_win32 {

class ControlPeer;
class FormPeer;

// A native window of a control: its peer, the radio item it shows (-1: the control itself), and
// the window procedure of its class, which the peer's own procedure passes messages on to.
struct NativeWindow {
    ControlPeer* peer;
    int item;
    WNDPROC classProc;
};

// The native window's record, for one the backend made (nullptr for any other window).
NativeWindow* NativeOf(HWND window);

// Answers WM_GETOBJECT with the system's accessible object of the window under the given name.
LRESULT AnswerAccessibleObject(HWND window, WPARAM flags, const std::wstring& name);

// A WM_COMMAND or WM_CTLCOLOR* message that a control's window sends its parent, handed to the
// control's peer; false when it is no control's.
bool HandToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The window the controls wait in while they are on no form.
HWND ParkingWindow();
// The window that stands for the program in the task bar; it owns the forms.
HWND ApplicationWindow();
// Starts the toolkit's side once: window classes, the application and parking windows.
void EnsureToolkit();
// Ends the program with one line saying why Windows made no window (layer::CannotOpenWindow).
[[noreturn]] void CannotOpenWindow();
void RegisterWindowClasses(HINSTANCE instance, HICON icon, HICON smallIcon);
// Shows the application window, which puts the program in the task bar.
void ShowApplicationWindow();
// Minimises the program to its task bar entry, its windows hidden until it is restored.
void MinimizeApplication();
// The application window gives the activation it gets to the form last active.
void FormActivated(HWND form);

HFONT FontOf(const TFont& font);
HBRUSH SolidBrush(COLORREF color);

// The peers of the backend's windows, kept in the program: every message looks its window up,
// and a window property would cost a round trip to the window server each time.
template <typename TPeer>
std::unordered_map<HWND, TPeer*>& PeersOf()
{
    static std::unordered_map<HWND, TPeer*> peers;
    return peers;
}

template <typename TPeer>
TPeer* PeerOf(HWND window)
{
    const auto& peers = PeersOf<TPeer>();
    const auto found = peers.find(window);
    return found == peers.end() ? nullptr : found->second;
}

// The component's name on its window, for tools that look for a control by name.
void AddNameProperty(HWND window, const std::string& name);
void SetNameProperty(HWND window, const std::string& name);
void RemoveNameProperty(HWND window);

std::wstring WindowText(HWND window);

}  // namespace vcl_win32
