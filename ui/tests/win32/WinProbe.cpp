// A test helper that runs inside Wine beside the program and looks at and drives its window as a
// user and a screen reader do: it reads the window and its controls with the Win32 API, their
// accessible names through MSAA, types with SendInput (Unicode characters too, which xdotool
// loses under Wine), clicks, resizes the window and compares the banner on the screen with the
// stored bitmap. One process serves a whole start of the program, so that Wine starts it once
// for many looks: it reads one command a line on stdin and answers each with one line of JSON on
// stdout.
//
// Commands (coordinates in the form's client area):
//   attach CAPTION        wait for the top-level window with this caption
//   box                   wait for a message box (of another process) and attach to it: its
//                         title, and the texts of its static controls and buttons
//   window                the form: rects, style, scroll bars, focus, foreground, density
//   dump [names]          every control: class, text, style, rect, focus, checked, selection, and
//                         with "names" its accessible name (slow: a round trip through COM each)
//   focus                 the handle of the control with the focus
//   describe HWND...      what dump says of these controls, without names
//   activate              bring the form to the foreground
//   close                 close the form as its close button does
//   keys KEY...           press keys: tab shift+tab up down left right enter space escape
//                         backspace ctrl+a, a letter or digit
//   type TEXT             type TEXT (UTF-8) as Unicode characters
//   clipboard TEXT        put TEXT (UTF-8, \\n for a line break) on the clipboard
//   click X Y [right]     a left click, or a right one
//   menu                  the items of the popup menu on show (none: an empty list)
//   message PID           the message box that process shows: its title, text and buttons
//   press HWND            press a button of another window (a message box's) as a click does
//   resize W H            make the area inside the frame W x H
//   textheight FACE H     the text height the backend measures in the font FACE of height H
//   banner LAYOUT X Y     pixels at X,Y on the screen that differ from Image1's stored bitmap
//   quit
#include "streaming/Picture.h"
#include "streaming/TextParser.h"
#include "ui/tests/JsonString.h"
#include "vcl/Backend.h"
#include "vcl/Bitmap.h"
#include "vcl/Graphics.h"

#include <windows.h>

#include "ui/tests/win32/MenuHook.h"

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

HWND Form = nullptr;

std::wstring Wide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::string Quoted(std::string_view text) { return JsonString(text); }

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Rect(const RECT& r)
{
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) + ", " +
           std::to_string(r.bottom - r.top) + "]";
}

// Another process's control answers WM_GETTEXT itself; GetWindowText would not ask it.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// IAccessible's interface id. mingw's oleacc import library also defines IID_IAccessible, as the
// DLL's export, not the id, and wins over libuuid's when it comes first on the link line.
const IID AccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The accessible name, through MSAA; null when the control gives none.
std::string AccessibleName(HWND window)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), AccessibleInterface,
                                          reinterpret_cast<void**>(&accessible))) || !accessible)
        return "null";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "null";
    if (accessible->get_accName(self, &name) == S_OK && name) {
        result = Quoted(Utf8(name));
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// A rect of a window in the form's client coordinates.
RECT InForm(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, Form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string DescribeWindow()
{
    RECT outer{};
    RECT client{};
    GetWindowRect(Form, &outer);
    GetClientRect(Form, &client);
    POINT origin{0, 0};
    ClientToScreen(Form, &origin);
    const LONG style = GetWindowLongW(Form, GWL_STYLE);
    // The screen's density as this helper started with it (Wine's GetDpiForWindow gives 96 for
    // the program's window whatever the density): the test starts the helper with the program.
    HDC screen = GetDC(nullptr);
    const int density = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The window that stands for the program in the task bar: the form's owner.
    const HWND entry = GetWindow(Form, GW_OWNER);
    return "{\"entry\": " + (entry ? Quoted(Utf8(TextOf(entry))) : std::string("null")) +
           ", \"entryShown\": " + Bool(entry && IsWindowVisible(entry)) + ", \"caption\": " + Quoted(Utf8(TextOf(Form))) + ", \"rect\": " + Rect(outer) + ", \"client\": " + Rect(client) +
           ", \"origin\": [" + std::to_string(origin.x) + ", " + std::to_string(origin.y) + "], \"style\": " +
           std::to_string(style) + ", \"hscroll\": " + Bool(style & WS_HSCROLL) + ", \"vscroll\": " + Bool(style & WS_VSCROLL) +
           ", \"foreground\": " + Bool(GetForegroundWindow() == Form) + ", \"iconic\": " + Bool(IsIconic(Form)) +
           ", \"zoomed\": " + Bool(IsZoomed(Form)) + ", \"dpi\": " + std::to_string(density) + "}";
}

std::string DescribeControl(HWND window, HWND focus, bool withName)
{
    const std::wstring className = ClassOf(window);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    std::string out = "{\"hwnd\": " + std::to_string(reinterpret_cast<std::uintptr_t>(window)) +
                      ", \"parent\": " + std::to_string(reinterpret_cast<std::uintptr_t>(GetParent(window))) +
                      ", \"class\": " + Quoted(Utf8(className)) + ", \"text\": " + Quoted(Utf8(TextOf(window))) +
                      ", \"style\": " + std::to_string(style) + ", \"exstyle\": " + std::to_string(exStyle) +
                      ", \"rect\": " + Rect(InForm(window)) + ", \"visible\": " + Bool(IsWindowVisible(window)) +
                      ", \"focus\": " + Bool(window == focus);
    if (withName)
        out += ", \"name\": " + AccessibleName(window);
    if (_wcsicmp(className.c_str(), L"Edit") == 0) {
        // Both ends in the result: pointers into this process mean nothing to the program's.
        const auto selection = static_cast<DWORD>(SendMessageW(window, EM_GETSEL, 0, 0));
        const unsigned start = LOWORD(selection);
        const unsigned end = HIWORD(selection);
        out += ", \"readonly\": " + Bool(style & ES_READONLY) + ", \"selection\": [" + std::to_string(start) + ", " +
               std::to_string(end) + "]";
    }
    if (_wcsicmp(className.c_str(), L"Button") == 0)
        out += ", \"kind\": " + std::to_string(style & BS_TYPEMASK) +
               ", \"checked\": " + Bool(SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED);
    return out + "}";
}

std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string Dump(bool withNames)
{
    const std::vector<HWND> children = ChildrenOf(Form);
    const HWND focus = FocusOf(Form);
    std::string out = "{\"focus_on_form\": " + Bool(focus == Form) + ", \"focus\": " +
                      std::to_string(reinterpret_cast<std::uintptr_t>(focus)) + ", \"controls\": [";
    for (std::size_t i = 0; i < children.size(); ++i)
        out += (i ? ", " : "") + DescribeControl(children[i], focus, withNames);
    return out + "]}";
}

// The message box attached to: its title, its static texts (the icon's is empty and left out)
// and its buttons' texts.
std::string MessageBoxTexts()
{
    const std::vector<HWND> children = ChildrenOf(Form);
    std::string texts;
    std::string buttons;
    for (HWND child : children) {
        const std::string text = Utf8(TextOf(child));
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0)
            buttons += (buttons.empty() ? "" : ", ") + Quoted(text);
        else if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && !text.empty())
            texts += (texts.empty() ? "" : ", ") + Quoted(text);
    }
    return "{\"title\": " + Quoted(Utf8(TextOf(Form))) + ", \"texts\": [" + texts + "], \"buttons\": [" + buttons + "]}";
}

INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A key by name: "tab", "shift+tab", "ctrl+a", "7".
bool PressKey(const std::string& chord)
{
    static const std::pair<const char*, WORD> names[] = {
        {"tab", VK_TAB},     {"up", VK_UP},         {"down", VK_DOWN},   {"left", VK_LEFT},
        {"right", VK_RIGHT}, {"enter", VK_RETURN},  {"space", VK_SPACE}, {"escape", VK_ESCAPE},
        {"shift", VK_SHIFT}, {"backspace", VK_BACK}, {"home", VK_HOME},  {"end", VK_END},
    };
    std::vector<WORD> modifiers;
    std::string rest = chord;
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size(); rest = rest.substr(plus + 1)) {
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "shift")
            modifiers.push_back(VK_SHIFT);
        else if (modifier == "ctrl")
            modifiers.push_back(VK_CONTROL);
        else
            return false;
    }
    WORD key = 0;
    for (const auto& [name, code] : names)
        if (rest == name)
            key = code;
    if (!key && rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (!key)
        return false;
    std::vector<INPUT> inputs;
    for (const WORD modifier : modifiers)
        inputs.push_back(Key(modifier, false));
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        inputs.push_back(Key(*it, true));
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool TypeText(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text)
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool Click(int x, int y, bool right)
{
    POINT point{x, y};
    ClientToScreen(Form, &point);
    if (!SetCursorPos(point.x, point.y))
        return false;
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool Resize(int width, int height)
{
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(Form, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Form, GWL_EXSTYLE)));
    return SetWindowPos(Form, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The screen's pixels in a rect, 0xRRGGBB, rows from the top.
std::vector<std::uint32_t> Grab(int x, int y, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> out(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& pixel : out)
        pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

const streaming::Component* Find(const streaming::Component& component, std::string_view name)
{
    if (component.name == name)
        return &component;
    for (const streaming::Component& child : component.children)
        if (const streaming::Component* found = Find(child, name))
            return found;
    return nullptr;
}

// Image1's bitmap as the component layer decodes it from the layout, against the screen at x, y
// (the control's top-left corner): how many of the control's pixels differ.
std::string Banner(const std::string& layoutPath, int x, int y)
{
    std::ifstream file(layoutPath, std::ios::binary);
    std::stringstream text;
    if (!file.is_open() || !(text << file.rdbuf()))
        return "{\"error\": \"cannot read the layout\"}";
    const streaming::Result<streaming::Form> layout = streaming::ParseText(text.str());
    if (!layout)
        return "{\"error\": " + Quoted(layout.error().message) + "}";
    const streaming::Component* image = Find(layout.value(), "Image1");
    if (!image)
        return "{\"error\": \"no Image1 in the layout\"}";
    int width = 0;
    int height = 0;
    const streaming::Binary* data = nullptr;
    for (const streaming::Property& property : image->properties) {
        if (const auto* integer = std::get_if<streaming::Integer>(&property.value)) {
            if (property.name == "Width")
                width = static_cast<int>(integer->value);
            if (property.name == "Height")
                height = static_cast<int>(integer->value);
        }
        if (property.name == "Picture.Data")
            data = std::get_if<streaming::Binary>(&property.value);
    }
    if (!data)
        return "{\"error\": \"Image1 holds no picture\"}";
    const streaming::Result<TBitmap> bitmap = DecodePictureData(data->bytes);
    if (!bitmap)
        return "{\"error\": " + Quoted(bitmap.error().message) + "}";
    // Unscaled and clipped to the control.
    const int shownWidth = std::min(width, bitmap.value().Width);
    const int shownHeight = std::min(height, bitmap.value().Height);
    const std::vector<std::uint32_t> screen = Grab(x, y, shownWidth, shownHeight);
    int differing = 0;
    std::string first = "null";
    for (int row = 0; row < shownHeight; ++row)
        for (int col = 0; col < shownWidth; ++col) {
            const std::uint32_t shown = screen[static_cast<std::size_t>(row * shownWidth + col)];
            if (shown != bitmap.value().Pixel(col, row)) {
                if (!differing)
                    first = "[" + std::to_string(col) + ", " + std::to_string(row) + ", " + std::to_string(shown) + ", " +
                            std::to_string(bitmap.value().Pixel(col, row)) + "]";
                ++differing;
            }
        }
    return "{\"compared\": [" + std::to_string(shownWidth) + ", " + std::to_string(shownHeight) +
           "], \"differing\": " + std::to_string(differing) + ", \"first\": " + first + "}";
}

bool PutOnClipboard(const std::string& text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\n") == 0) {
            lines += "\r\n";
            ++i;
        } else {
            lines += text[i];
        }
    }
    const std::wstring wide = Wide(lines);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(memory);
    return put;
}

std::string Error(const std::string& message) { return "{\"error\": " + Quoted(message) + "}"; }

// The items of the popup menu on show (the system's menu window, class #32768), a separator as
// "", read in the program's thread by the menu hook (MenuHook.cpp) that this helper hooks into
// it for the while.
std::string PopupMenu()
{
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return "{\"items\": []}";
    std::wstring hookPath(MAX_PATH, L'\0');
    hookPath.resize(GetModuleFileNameW(nullptr, hookPath.data(), MAX_PATH));
    hookPath = hookPath.substr(0, hookPath.find_last_of(L"\\/") + 1) + L"win_probe_hook.dll";
    HMODULE hookModule = LoadLibraryW(hookPath.c_str());
    const auto hook = hookModule ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hookModule, "ReadMenuHook"))) : nullptr;
    if (!hook)
        return Error("cannot load " + Utf8(hookPath));
    HANDLE shared = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       static_cast<DWORD>(MenuHookMemoryChars * sizeof(wchar_t)), MenuHookMemory);
    auto* items = shared ? static_cast<wchar_t*>(MapViewOfFile(shared, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    std::string out;
    if (HHOOK installed = items ? SetWindowsHookExW(WH_CALLWNDPROC, hook, hookModule, GetWindowThreadProcessId(popup, nullptr))
                                : nullptr) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(popup, RegisterWindowMessageW(MenuHookMessage), 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored)) {
            out = "{\"items\": [";
            std::wstring lines(items);
            for (std::size_t start = 0, end; (end = lines.find(L'\n', start)) != std::wstring::npos; start = end + 1)
                out += (start ? ", " : "") + Quoted(Utf8(lines.substr(start, end - start)));
            out += "]}";
        }
        UnhookWindowsHookEx(installed);
    }
    if (items)
        UnmapViewOfFile(items);
    if (shared)
        CloseHandle(shared);
    FreeLibrary(hookModule);
    if (out.empty() && !IsWindowVisible(popup))
        return "{\"items\": []}";  // closed meanwhile
    return out.empty() ? Error("the menu hook did not answer") : out;
}

std::string Done(bool ok) { return ok ? "{\"ok\": true}" : Error("the system refused it"); }

std::string Run(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (command == "attach") {
        const std::wstring caption = Wide(rest);
        for (int tries = 0; tries < 400; ++tries) {
            Form = FindWindowW(nullptr, caption.c_str());
            if (Form && IsWindowVisible(Form))
                return Done(true);
            Sleep(50);
        }
        return Error("no window with that caption");
    }
    if (command == "box") {
        for (int tries = 0; tries < 400; ++tries) {
            Form = nullptr;
            EnumWindows(
                [](HWND window, LPARAM) {
                    DWORD process = 0;
                    GetWindowThreadProcessId(window, &process);
                    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || ClassOf(window) != L"#32770")
                        return TRUE;
                    Form = window;
                    return FALSE;
                },
                0);
            if (Form)
                return MessageBoxTexts();
            Sleep(50);
        }
        return Error("no message box");
    }
    if (command == "textheight") {
        const std::size_t space = rest.rfind(' ');
        if (space == std::string::npos)
            return Error("textheight FACE HEIGHT");
        // Measured as the backend measures the window font for the density rule, in the font it
        // makes for that name and height (a stand-in where Wine lacks the face or the size).
        TFont font;
        font.Name = rest.substr(0, space);
        font.Height = std::stoi(rest.substr(space + 1));
        return "{\"height\": " + std::to_string(backend::TextHeight(font)) + "}";
    }
    if (!Form)
        return Error("attach first");
    if (command == "window")
        return DescribeWindow();
    if (command == "dump")
        return Dump(rest == "names");
    if (command == "font") {
        LOGFONTW font{};
        const auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(reinterpret_cast<HWND>(std::stoull(rest)), WM_GETFONT, 0, 0));
        if (!GetObjectW(handle, sizeof font, &font))
            return Error("no font");
        return "{\"face\": " + Quoted(Utf8(font.lfFaceName)) + ", \"height\": " + std::to_string(font.lfHeight) + "}";
    }
    if (command == "focus")
        return "{\"focus\": " + std::to_string(reinterpret_cast<std::uintptr_t>(FocusOf(Form))) + "}";
    if (command == "describe") {
        std::istringstream handles(rest);
        const HWND focus = FocusOf(Form);
        std::string out = "{\"controls\": [";
        std::uintptr_t handle = 0;
        for (bool first = true; handles >> handle; first = false)
            out += (first ? "" : ", ") + DescribeControl(reinterpret_cast<HWND>(handle), focus, false);
        return out + "]}";
    }
    if (command == "activate")
        return Done(SetForegroundWindow(Form));
    if (command == "close")
        return Done(PostMessageW(Form, WM_CLOSE, 0, 0));
    if (command == "keys") {
        std::istringstream keys(rest);
        for (std::string key; keys >> key;)
            if (!PressKey(key))
                return Error("cannot press " + key);
        return Done(true);
    }
    if (command == "clipboard")
        return Done(PutOnClipboard(rest));
    if (command == "type")
        return Done(TypeText(Wide(rest)));
    int x = 0;
    int y = 0;
    if (command == "click") {
        std::istringstream arguments(rest);
        std::string button;
        if (arguments >> x >> y) {
            arguments >> button;
            return Done(Click(x, y, button == "right"));
        }
    }
    if (command == "menu")
        return PopupMenu();
    if (command == "resize" && std::istringstream(rest) >> x >> y)
        return Done(Resize(x, y));
    if (command == "banner") {
        std::istringstream arguments(rest);
        std::string path;
        if (arguments >> path >> x >> y)
            return Banner(path, x, y);
    }
    return Error("unknown command or arguments: " + line);
}

}  // namespace

int main()
{
    // Physical pixels, whatever the density: the program under test is aware of it too.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "quit")
            break;
        std::cout << Run(line) << "\n" << std::flush;
    }
    CoUninitialize();
    return 0;
}
