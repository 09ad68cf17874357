// The Win32 backend's peers: a native control for each control (EDIT, BUTTON, STATIC, a group
// box with radio buttons, a window that draws a picture), on a canvas window that fills the
// form's client area and moves under the form's scroll bars.
#pragma once

#include "vcl/Backend.h"
#include "vcl/win32/Native.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl_win32 {

class ControlPeer;
class FormPeer;

// A native window of a control: its peer, the radio item it shows (-1: the control itself), and
// the window procedure of its class, which the peer's own procedure passes messages on to.
struct TNativeWindow {
    ControlPeer* peer;
    int item;
    WNDPROC classProc;
};

// The native window's record, for one the backend made (nullptr for any other window).
TNativeWindow* NativeOf(HWND window);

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

class ControlPeer final : public TControlPeer {
public:
    ControlPeer(TControlKind kind, TControlEvents& events);
    ~ControlPeer() override;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    // The native window, made now if it is not yet.
    HWND Handle() { return Window(); }
    HWND ItemHandle(int item) const { return items_.at(static_cast<std::size_t>(item)); }
    TKeyAnswer KeyPressed(TKey key, int item) { return events_.KeyPressed(key, item); }
    // A notification of the control's window or of one of its items.
    void Notified(int item, int code);
    // The colours a native window of the control is drawn in (WM_CTLCOLOR*): its brush.
    HBRUSH Colors(HDC dc) const;
    // Makes or moves the native window in the control's bounds, at zOrder among its siblings.
    void Place(HWND zOrder);
    // The form goes before its controls: their windows went with it.
    void FormGone() { form_ = nullptr; }

    void SetName(const std::string& name) override;
    void SetParent(TFormPeer* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetFont(const TFont& font) override;
    void SetAccessibleName(const std::string& name) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetReadOnly(bool readOnly) override;
    void SetNumericInput(bool numeric) override;
    void SelectAll() override;
    void SetPicture(const TBitmap& picture) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemBounds(int item, int left, int top, int width, int height) override;
    void ShowSelection(int selected, int tabStop) override;
    bool Focused() const override;
    void SetFocus(int item) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(const TNativeWindow& native, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Window();
    // Takes over the native window's messages.
    void Adopt(HWND window, int item);
    bool Paste(HWND window);
    // Posted to an edit box: gives it the input scope SetNumericInput asked for.
    static constexpr UINT InputScopeMessage = WM_APP + 1;
    void ApplyInputScope();

    TControlKind kind_;
    TControlEvents& events_;
    FormPeer* form_ = nullptr;
    HWND window_ = nullptr;
    RECT bounds_{};
    std::vector<HWND> items_;
    std::vector<std::unique_ptr<TNativeWindow>> natives_;
    HFONT font_ = nullptr;
    COLORREF textColor_ = 0;
    std::wstring accessibleName_;
    TBitmap picture_;
    int tabStop_ = 0;
    // What the native window is made with.
    std::wstring text_;
    std::string name_;
    bool readOnly_ = false;
    bool numericInput_ = false;
    bool settingText_ = false;        // the program sets the text: no edit to report
    bool showingSelection_ = false;   // the checks follow the layer's selection: none to report
};

class FormPeer final : public TFormPeer {
public:
    explicit FormPeer(TFormEvents& events);
    ~FormPeer() override;
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    // The form a top-level window shows, or nullptr.
    static FormPeer* Of(HWND window);
    HWND Handle() const { return window_; }
    HWND Canvas() const { return canvas_; }
    COLORREF Color() const { return color_; }
    TFormEvents& Events() { return events_; }
    bool Shown() const { return shown_; }
    // The controls on the form, placed when it is first shown.
    void Adopt(ControlPeer* control) { controls_.push_back(control); }
    void Forget(ControlPeer* control) { std::erase(controls_, control); }

    void SetName(const std::string& name) override;
    int Left() const override;
    int Top() const override;
    void Move(int left, int top) override;
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void ResizeClient(int width, int height) override;
    std::optional<TFrameExtents> Frame() const override;
    void SetExtent(int width, int height) override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    bool HasFocus() const override;
    void ShowFocusCue() override;
    void Show() override;
    void Close() override;
    bool Visible() const override { return visible_; }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Shows the scroll bars the client area needs for the extent, and places the canvas.
    void Arrange();
    void Scroll(int bar, int request);
    void ScrollTo(int x, int y);

    TFormEvents& events_;
    HWND window_ = nullptr;
    HWND canvas_ = nullptr;
    std::vector<ControlPeer*> controls_;
    COLORREF color_ = 0;
    int left_ = 0, top_ = 0;                  // the frame's place, until the window is shown
    int clientWidth_ = 0, clientHeight_ = 0;  // inside the frame, scroll bars included
    int extentWidth_ = 0, extentHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window was last active
    bool arranging_ = false;
    bool focusCueShown_ = false;
    bool shown_ = false;
    bool visible_ = false;
};

}  // namespace vcl_win32
