// The Win32 backend's form: a top-level window whose client area holds a canvas window with the
// controls, which moves under the form's scroll bars.
#pragma once

#include "vcl/win32/Peers.h"

#include <optional>
#include <string>
#include <vector>

namespace vcl_win32 {

class ControlPeer;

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
