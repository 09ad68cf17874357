// The browser backend's peers: the page's own elements for each control (a text input, a button,
// a label, a canvas, a fieldset of radio inputs), placed absolutely inside the form's client
// area, a scrolled element of the page. They talk to the page through emscripten::val, and what
// building the window does many times (listening, placing, fonts, the picture) through small
// functions of the page (EM_JS), one call each.
#pragma once

#include "vcl/Backend.h"

#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vcl_web {

using emscripten::val;

// What a listener reports: the page's events the peers listen to.
enum class TPageEvent { Key, Input, BeforeInput, Click, Change, KeyInWindow, KeyAtForm };

// An object the page's events are delivered to: each registers under a number, which its
// listeners carry, so that an event for an object already gone is dropped.
class TEventTarget {
public:
    TEventTarget();
    virtual ~TEventTarget();
    TEventTarget(const TEventTarget&) = delete;
    TEventTarget& operator=(const TEventTarget&) = delete;

    virtual void HandleEvent(TPageEvent what, int item, val event) = 0;

protected:
    // Listens to the element's event of that name; capture: before the element's children.
    // The listener stays as long as the element.
    void Listen(val& element, const char* name, TPageEvent what, int item = -1, bool capture = false) const;

private:
    int id_;
};

class FormPeer;

class ControlPeer final : public TControlPeer, private TEventTarget {
public:
    ControlPeer(TControlKind kind, TControlEvents& events);
    ~ControlPeer() override;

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
    // The element that takes the focus for the control now, or undefined when none does.
    val TabStop() const;
    void HandleEvent(TPageEvent what, int item, val event) override;
    void ReportInsertion(val& event);

    TControlKind kind_;
    TControlEvents& events_;
    val element_;  // the control's outer element
    val inner_ = val::undefined();  // an image's canvas, a group's legend
    std::vector<val> items_;      // a group's radio inputs
    std::vector<val> itemBoxes_;  // and the labels that hold them
    int tabStop_ = 0;
    std::optional<std::array<int, 4>> shownBounds_;  // left, top, width, height as the page shows them
};

class FormPeer final : public TFormPeer, private TEventTarget {
public:
    explicit FormPeer(TFormEvents& events);
    ~FormPeer() override;

    val& ClientArea() { return canvas_; }

    void SetName(const std::string& name) override;
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    void Move(int left, int top) override;
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void ResizeClient(int width, int height) override;
    // The page is the client area: no window system draws a frame around it.
    std::optional<TFrameExtents> Frame() const override { return TFrameExtents{}; }
    void SetExtent(int width, int height) override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override { return caption_; }
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    bool HasFocus() const override;
    void ShowFocusCue() override;
    void Show() override;
    void Close() override;
    bool Visible() const override { return visible_; }

private:
    void HandleEvent(TPageEvent what, int item, val event) override;

    TFormEvents& events_;
    val element_;  // the client area, scrolled when smaller than the extent
    val canvas_;   // the controls' parent, never smaller than the extent
    std::string caption_;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    std::pair<int, int> extent_{-1, -1};
    bool visible_ = false;
    bool shown_ = false;
};

// The page's elements and styles, for the peers.
val Document();
val NewElement(const char* tag, const char* className);
void SetPixels(val& style, const char* property, int pixels);
std::string CssColor(TColor color);
std::string CssFont(const TFont& font);
// Shows the element's text in the font: face, size, style, decoration and color.
void ShowFont(val& element, const TFont& font);
// Whether the element or one inside it has the focus.
bool HoldsFocus(const val& element);
// A keyboard event's key as the page names it ("Tab", "ArrowUp", " ", "a"), or "".
std::string KeyName(const val& event);
// Whether Ctrl, Alt or Meta is held: such keys belong to the browser.
bool WithModifier(const val& event);
// The key a keyboard event names (Tab with Shift is BackTab); the same key with Ctrl, Alt or
// Meta is Other.
TKey ToKey(const val& event);

}  // namespace vcl_web
