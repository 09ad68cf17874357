// The browser backend's peers: the page's own elements for each control (a text input, a button,
// a label, a canvas, a fieldset of radio inputs), placed absolutely inside the form's client
// area, a scrolled element of the page. They hold the elements' numbers in the page's table
// (Page.h) and act on them through its functions.
#pragma once

#include "vcl/Backend.h"
#include "vcl/web/Page.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vcl_web {

// What a listener reports: the page's events the peers listen to.
enum class PageEvent { Key, Input, BeforeInput, Click, Change, KeyInWindow, KeyAtForm };

// An object the page's events are delivered to: each registers under a number, which its
// listeners carry, so that an event for an object already gone is dropped.
class EventTarget {
public:
    EventTarget();
    virtual ~EventTarget();
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;

    virtual void HandleEvent(PageEvent what, int item, int event) = 0;

protected:
    // Listens to the element's event of that name; capture: before the element's children.
    // The listener stays as long as the element.
    void Listen(int element, const char* name, PageEvent what, int item = -1, bool capture = false) const;

private:
    int id_;
};

class FormPeer;

class ControlPeer final : public TControlPeer, private EventTarget {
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
    // The element that takes the focus for the control now, or NoNode when none does.
    int TabStop() const;
    void HandleEvent(PageEvent what, int item, int event) override;
    void ReportInsertion(int event);

    TControlKind kind_;
    TControlEvents& events_;
    Node element_;  // the control's outer element
    Node inner_;    // an image's canvas, a group's legend
    std::vector<Node> items_;      // a group's radio inputs
    std::vector<Node> itemBoxes_;  // and the labels that hold them
    int tabStop_ = 0;
    std::optional<std::array<int, 4>> shownBounds_;  // left, top, width, height as the page shows them
};

class FormPeer final : public TFormPeer, private EventTarget {
public:
    explicit FormPeer(TFormEvents& events);
    ~FormPeer() override;

    const Node& ClientArea() const { return canvas_; }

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
    void HandleEvent(PageEvent what, int item, int event) override;

    TFormEvents& events_;
    Node element_;  // the client area, scrolled when smaller than the extent
    Node canvas_;   // the controls' parent, never smaller than the extent
    std::string caption_;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    std::pair<int, int> extent_{-1, -1};
    bool visible_ = false;
    bool shown_ = false;
};

// Styles and keys, for the peers.
std::string CssColor(TColor color);
std::string CssFont(const TFont& font);
// Shows the element's text in the font: face, size, style, decoration and color.
void ShowFont(const Node& element, const TFont& font);
// A keyboard event's key as the page names it ("Tab", "ArrowUp", " ", "a"), or "".
std::string KeyName(int event);
// Whether Ctrl, Alt or Meta is held: such keys belong to the browser.
bool WithModifier(int event);
// The key a keyboard event names (Tab with Shift is BackTab); the same key with Ctrl, Alt or
// Meta is Other.
TKey ToKey(int event);

}  // namespace vcl_web
