// The Win32 backend's control: a native control for each kind (EDIT, BUTTON, STATIC, a group
// box with radio buttons, a window that draws a picture) on its form's canvas.
#pragma once

#include "vcl/win32/Peers.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl_win32 {

class FormPeer;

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
    // The colors a native window of the control is drawn in (WM_CTLCOLOR*): its brush.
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
    LRESULT Handle(const NativeWindow& native, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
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
    std::vector<std::unique_ptr<NativeWindow>> natives_;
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

}  // namespace vcl_win32
