// What a toolkit gives the component layer: for each control and form a peer that creates,
// places and shows it and reports what the user did, in the layer's own terms. The rules of the
// window's behaviour (which key does what, the tab order, the focus, what a paste keeps, the
// density) are decided in the controls and forms; a backend only reports events and carries out
// what they decide. One backend is linked into a program (vcl/qt/ is the Qt Widgets one, vcl/web/
// the page's, vcl/win32/ the native Windows controls'); it defines the functions of namespace
// backend below, and includes this header and the value types (colors, fonts, bitmaps), never
// the controls' or forms' own headers.
#pragma once

#include "vcl/Bitmap.h"
#include "vcl/Graphics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys the layer's rules name; every other key is Other. BackTab is Shift+Tab. A key held
// with Ctrl, Alt or Meta is Other: such keys belong to the toolkit and the system.
enum class TKey { Other, Enter, Space, Escape, Up, Down, Left, Right, Tab, BackTab, PageUp, PageDown, Home, End };

// What the toolkit does with a key once the layer has seen it.
enum class TKeyAnswer {
    // The toolkit goes on as it would by itself: the focused control uses the key (typing,
    // moving the cursor, a button's Space that comes back as a click), or it passes on to the
    // window and beyond.
    Toolkit,
    // The layer did all the key does, or decided that it does nothing: the toolkit does nothing
    // more with it, and neither scrolls nor passes it on.
    Done,
};

// An edit box's text with the cursor's place in it, in UTF-16 code units.
struct TTextEdit {
    std::u16string text;
    int cursor = 0;
};

// What a control's peer reports. A radio group's peer names the item (0-based) a report is
// about; other peers pass -1.
class TControlEvents {
public:
    // A key pressed while the control (or the item) has the focus, before the toolkit's control
    // sees it.
    virtual TKeyAnswer KeyPressed(TKey key, int item) = 0;
    // A button pressed by the mouse, by Space or by an assistive tool's action.
    virtual void Clicked() = 0;
    // An item checked by the mouse, by Space or by an assistive tool's action; never reported for
    // the checks the peer shows on ShowSelection.
    virtual void ItemChecked(int item) = 0;
    // An edit box's text is about to become text, with the cursor at cursor (both in UTF-16 code
    // units, as toolkits count them), by a paste, a drop or an assistive tool's insertion: true
    // when the layer changed them, and the box then takes the changed text and cursor instead.
    virtual bool TextChanging(std::u16string& text, int& cursor) = 0;
    // A paste or a drop puts `inserted` in place of the selection [selectionStart, selectionEnd)
    // of the box's `text` (UTF-16 code units; a selection beyond the text is cut to it): the
    // text and cursor the box then takes when the layer changes them, none when the box inserts
    // it as it would by itself.
    virtual std::optional<TTextEdit> Inserting(std::u16string_view text, int selectionStart, int selectionEnd,
                                               std::u16string_view inserted) = 0;
    // The user changed an edit box's text (typing, pasting, an assistive tool's edit).
    virtual void TextEdited() = 0;

protected:
    ~TControlEvents() = default;
};

// What a form's peer reports.
class TFormEvents {
public:
    // A key pressed anywhere in the window, before any control sees it.
    virtual void KeyPressedInWindow() = 0;
    // A key pressed while no control of the window has the focus, or one that the focused
    // control's toolkit side passed on.
    virtual TKeyAnswer KeyNotTaken(TKey key) = 0;
    virtual void FirstShown() = 0;  // before the window is first painted
    virtual void Closed() = 0;

protected:
    ~TFormEvents() = default;
};

class TFormPeer;

// The frame the window system draws around a window's client area, in pixels on each side.
struct TFrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TFrameExtents&) const = default;
};

enum class TControlKind { Edit, Button, Label, Image, RadioGroup };

// A control as the toolkit shows it: an edit box, a button, a label, a picture or a framed group
// of radio items, each kind using the calls that fit it.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    // Shows the control on the form (nullptr: on none), above the controls placed before it.
    virtual void SetParent(TFormPeer* form) = 0;
    // The component's name, which the toolkit may know the control by (an object name, an id).
    virtual void SetName(const std::string& name) = 0;
    // Position and size in pixels, from the top-left of the form's client area.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // The face, size, style and color of the control's text.
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetAccessibleName(const std::string& name) = 0;

    // The edit box's text, the button's, label's or group's caption.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // An edit box that takes the focus but refuses typing and assistive tools' edits.
    virtual void SetReadOnly(bool readOnly) = 0;
    // An edit box for numbers: touch devices offer their keyboard of digits first. What may be
    // typed stays free; the box still takes any text.
    virtual void SetNumericInput(bool numeric) = 0;
    virtual void SelectAll() = 0;
    virtual void SetPicture(const TBitmap& picture) = 0;

    // A radio group's items, their places inside the group, and the selection: the selected
    // item checked (none for -1) and tabStop the group's one item that Tab stops at.
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetItemBounds(int item, int left, int top, int width, int height) = 0;
    virtual void ShowSelection(int selected, int tabStop) = 0;

    // Whether the control (or one of its items) has the focus; puts it on the control (a radio
    // group: on its tab stop; a control that takes no focus: nowhere), or on the given item. The
    // layer moves the focus for every key that moves it; the peer reports no entry.
    virtual bool Focused() const = 0;
    virtual void SetFocus(int item) = 0;
};

// A top-level window with a scrolled client area that holds the controls.
class TFormPeer {
public:
    virtual ~TFormPeer() = default;

    virtual void SetName(const std::string& name) = 0;  // as a control's

    // The frame's place on the screen, and the client area's size.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual void Move(int left, int top) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void ResizeClient(int width, int height) = 0;
    // The frame the window system draws around the window; none while it is not known (on X11
    // the window manager tells it once the window is shown).
    virtual std::optional<TFrameExtents> Frame() const = 0;
    // The size below which the client area scrolls.
    virtual void SetExtent(int width, int height) = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetFont(const TFont& font) = 0;

    // Whether some control of the window has the focus.
    virtual bool HasFocus() const = 0;
    // Makes the focused control show the focus cue from now on.
    virtual void ShowFocusCue() = 0;

    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
};

namespace backend {

// Starts the toolkit once, knowing the program by its registration (ProgramIdentity in
// vcl/ProgramName.h); the other calls start it when it is not started yet.
void Start();
std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events);
std::unique_ptr<TFormPeer> NewForm(TFormEvents& events);

// The screen's density in pixels per inch, as the desktop sets it.
int ScreenPixelsPerInch();
// The density the layer lays windows out for when the screen's is beyond those screens have:
// the toolkit sizes its own parts (frames, scroll bars, its own texts) for it too.
void SetPixelsPerInch(int pixelsPerInch);
// The height of a line (ascent plus descent) of the named face at a size of 100 pixels, in
// pixels; the layer turns a font's positive height into a size by it (FontPixelSize).
double LineHeightAt100(const std::string& face);
// The width of a text in a font, and the height of "0" in it, in pixels.
int TextWidth(const TFont& font, const std::string& text);
int TextHeight(const TFont& font);

// Runs the event loop until Quit.
void Run();
void Quit();
// Shows a fault that stops the program where the user sees it (not on standard error): the
// title, a line the layer gives, above the message.
void ShowFatalError(const std::string& title, const std::string& message);

}  // namespace backend

// What the layer answers a backend, defined in the layer.
namespace layer {

// The toolkit cannot open a window here (no display, a window system it cannot load); `tried`
// names what it tried. The program says so in one line and ends with status 1.
[[noreturn]] void CannotOpenWindow(const std::string& tried);

}  // namespace layer
