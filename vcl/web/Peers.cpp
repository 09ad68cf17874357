// The browser backend's peers: what each control and form shows in its elements, and what the
// elements report back.
#include "vcl/web/Peers.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>

namespace vcl_web {

static std::map<int, EventTarget*>& EventTargets()
{
    static std::map<int, EventTarget*> targets;
    return targets;
}

EventTarget::EventTarget()
{
    static int lastId = 0;
    id_ = ++lastId;
    EventTargets()[id_] = this;
}

EventTarget::~EventTarget()
{
    EventTargets().erase(id_);
}

void EventTarget::Listen(int element, const char* name, PageEvent what, int item, bool capture) const
{
    vcl_listen(element, name, id_, static_cast<int>(what), item, capture);
}

}  // namespace vcl_web

// Where the page's listeners deliver their events.
extern "C" EMSCRIPTEN_KEEPALIVE void vcl_page_event(int target, int what, int item, int event)
{
    const auto found = vcl_web::EventTargets().find(target);
    if (found != vcl_web::EventTargets().end())
        found->second->HandleEvent(static_cast<vcl_web::PageEvent>(what), item, event);
}

namespace vcl_web {

static const char* const ClassNames[] = {"edit", "button", "label", "image", "group"};

static Node NewControlElement(TControlKind kind)
{
    const char* className = ClassNames[static_cast<int>(kind)];
    switch (kind) {
    case TControlKind::Edit: {
        Node input = NewElement("input", className);
        vcl_set_text(input.Id(), "type", "text");
        vcl_set_bool(input.Id(), "spellcheck", false);
        vcl_set_text(input.Id(), "autocomplete", "off");
        return input;
    }
    case TControlKind::Button: {
        Node button = NewElement("button", className);
        vcl_set_text(button.Id(), "type", "button");
        return button;
    }
    case TControlKind::Label: return NewElement("label", className);
    case TControlKind::Image: {
        Node frame = NewElement("div", className);
        vcl_set_attribute(frame.Id(), "role", "img");
        return frame;
    }
    case TControlKind::RadioGroup: {
        Node group = NewElement("fieldset", className);
        vcl_set_attribute(group.Id(), "role", "radiogroup");
        return group;
    }
    }
    return Node();
}

ControlPeer::ControlPeer(TControlKind kind, TControlEvents& events)
    : kind_(kind), events_(events), element_(NewControlElement(kind))
{
    switch (kind) {
    case TControlKind::Edit:
        Listen(element_.Id(), "keydown", PageEvent::Key);
        Listen(element_.Id(), "input", PageEvent::Input);
        Listen(element_.Id(), "beforeinput", PageEvent::BeforeInput);
        break;
    case TControlKind::Button:
        Listen(element_.Id(), "keydown", PageEvent::Key);
        Listen(element_.Id(), "click", PageEvent::Click);
        break;
    case TControlKind::Image:
        inner_ = NewElement("canvas", "");
        vcl_set_attribute(inner_.Id(), "aria-hidden", "true");
        vcl_append(element_.Id(), inner_.Id());
        break;
    case TControlKind::RadioGroup:
        inner_ = NewElement("legend", "");
        vcl_append(element_.Id(), inner_.Id());
        break;
    case TControlKind::Label: break;
    }
}

ControlPeer::~ControlPeer()
{
    vcl_call(element_.Id(), "remove");
}

void ControlPeer::SetName(const std::string& name)
{
    vcl_set_text(element_.Id(), "id", name.c_str());
}

void ControlPeer::SetParent(TFormPeer* form)
{
    if (form)
        vcl_append(static_cast<FormPeer*>(form)->ClientArea().Id(), element_.Id());  // above the others
    else
        vcl_call(element_.Id(), "remove");
}

using Box = std::array<int, 4>;  // left, top, width, height

// A layout sets a control's bounds one property at a time; the page takes them when one changed.
void ControlPeer::SetBounds(int left, int top, int width, int height)
{
    const Box box = {left, top, width, height};
    if (shownBounds_ != box)
        vcl_place(element_.Id(), left, top, width, height);
    if (kind_ == TControlKind::Label && (!shownBounds_ || (*shownBounds_)[3] != height))
        vcl_set_pixels(element_.Id(), "lineHeight", height);  // the text at the top, as tall as the label
    shownBounds_ = box;
}

void ControlPeer::SetFont(const TFont& font)
{
    ShowFont(element_, font);
}

void ControlPeer::SetAccessibleName(const std::string& name)
{
    vcl_set_attribute(element_.Id(), "aria-label", name.c_str());
}

void ControlPeer::SetText(const std::string& text)
{
    switch (kind_) {
    case TControlKind::Edit: vcl_set_text(element_.Id(), "value", text.c_str()); break;
    case TControlKind::Button:
    case TControlKind::Label: vcl_set_text(element_.Id(), "textContent", text.c_str()); break;
    case TControlKind::RadioGroup: vcl_set_text(inner_.Id(), "textContent", text.c_str()); break;
    case TControlKind::Image: break;
    }
}

std::string ControlPeer::Text() const
{
    switch (kind_) {
    case TControlKind::Edit: return GetText(element_.Id(), "value");
    case TControlKind::Button:
    case TControlKind::Label: return GetText(element_.Id(), "textContent");
    case TControlKind::RadioGroup: return GetText(inner_.Id(), "textContent");
    case TControlKind::Image: break;
    }
    return {};
}

void ControlPeer::SetReadOnly(bool readOnly)
{
    if (kind_ == TControlKind::Edit)
        vcl_set_bool(element_.Id(), "readOnly", readOnly);
}

// inputmode only picks the on-screen keyboard; no pattern or number type limits the text.
void ControlPeer::SetNumericInput(bool numeric)
{
    if (kind_ != TControlKind::Edit)
        return;
    vcl_set_attribute(element_.Id(), "inputmode", numeric ? "numeric" : nullptr);
}

void ControlPeer::SelectAll()
{
    if (kind_ == TControlKind::Edit)
        vcl_call(element_.Id(), "select");
}

// The picture's pixels, one to one into the canvas's, never smoothed (the page's style keeps a
// zoomed canvas pixelated); the frame cuts off what lies outside the control. The pixels go to
// the page as the canvas holds them, red, green, blue and alpha in memory order, in one call.
void ControlPeer::SetPicture(const TBitmap& picture)
{
    if (kind_ != TControlKind::Image)
        return;
    vcl_set_int(inner_.Id(), "width", picture.Width);
    vcl_set_int(inner_.Id(), "height", picture.Height);
    if (picture.Empty())
        return;
    // Through pointers: an index operator is a call in this build.
    std::vector<unsigned> rgba(picture.Pixels.size());
    const std::uint32_t* pixel = picture.Pixels.data();  // 0xRRGGBB
    for (unsigned* out = rgba.data(); out != rgba.data() + rgba.size(); ++out, ++pixel)
        *out = 0xFF000000u | (*pixel & 0xFFu) << 16 | (*pixel & 0xFF00u) | (*pixel >> 16 & 0xFFu);
    vcl_put_pixels(inner_.Id(), rgba.data(), picture.Width, picture.Height);
}

void ControlPeer::SetItems(const std::vector<std::string>& items)
{
    for (const Node& box : itemBoxes_)
        vcl_call(box.Id(), "remove");
    items_.clear();
    itemBoxes_.clear();
    static int groups = 0;
    const std::string groupName = "group" + std::to_string(++groups);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Node box = NewElement("label", "item");
        Node input = NewElement("input", "");
        vcl_set_text(input.Id(), "type", "radio");
        vcl_set_text(input.Id(), "name", groupName.c_str());
        vcl_append(box.Id(), input.Id());
        vcl_append_text(box.Id(), items[i].c_str());
        const int index = static_cast<int>(i);
        Listen(input.Id(), "keydown", PageEvent::Key, index);
        Listen(input.Id(), "change", PageEvent::Change, index);
        vcl_append(element_.Id(), box.Id());
        items_.push_back(std::move(input));
        itemBoxes_.push_back(std::move(box));
    }
}

void ControlPeer::SetItemBounds(int item, int left, int top, int width, int height)
{
    vcl_place(itemBoxes_.at(static_cast<std::size_t>(item)).Id(), left, top, width, height);
}

// A change of the checked input reports no event: the page reports only what the user does.
void ControlPeer::ShowSelection(int selected, int tabStop)
{
    tabStop_ = tabStop;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        vcl_set_bool(items_[i].Id(), "checked", static_cast<int>(i) == selected);
        vcl_set_int(items_[i].Id(), "tabIndex", static_cast<int>(i) == tabStop ? 0 : -1);
    }
}

bool ControlPeer::Focused() const
{
    return vcl_holds_focus(element_.Id());
}

void ControlPeer::SetFocus(int item)
{
    const int target = item >= 0 ? items_.at(static_cast<std::size_t>(item)).Id() : TabStop();
    if (target != NoNode)
        vcl_call(target, "focus");
}

int ControlPeer::TabStop() const
{
    switch (kind_) {
    case TControlKind::Edit:
    case TControlKind::Button: return element_.Id();
    case TControlKind::RadioGroup:
        return items_.empty() ? NoNode : items_.at(static_cast<std::size_t>(tabStop_)).Id();
    case TControlKind::Label:
    case TControlKind::Image: break;
    }
    return NoNode;
}

void ControlPeer::HandleEvent(PageEvent what, int item, int event)
{
    switch (what) {
    case PageEvent::Key:
        if (events_.KeyPressed(ToKey(event), item) == TKeyAnswer::Done)
            vcl_call(event, "preventDefault");
        break;
    case PageEvent::Input: events_.TextEdited(); break;
    case PageEvent::BeforeInput: ReportInsertion(event); break;
    case PageEvent::Click: events_.Clicked(); break;
    case PageEvent::Change:
        if (vcl_get_bool(items_.at(static_cast<std::size_t>(item)).Id(), "checked"))
            events_.ItemChecked(item);
        break;
    case PageEvent::KeyInWindow:
    case PageEvent::KeyAtForm: break;
    }
}

// A pasted or dropped text goes to the control as the text the box would then hold; when the
// control changes that, the box takes the control's text instead of the browser's own insertion
// (a text input would drop the line breaks and join the lines).
void ControlPeer::ReportInsertion(int event)
{
    const std::string type = GetText(event, "inputType");
    if (type != "insertFromPaste" && type != "insertFromDrop")
        return;
    int length = 0;
    char16_t* inserted = vcl_event_insertion(event, &length);
    if (!inserted)
        return;
    const std::u16string insertion = TakeUtf16(inserted, length);
    const auto edit = events_.Inserting(GetUtf16(element_.Id(), "value"), vcl_get_int(element_.Id(), "selectionStart"),
                                        vcl_get_int(element_.Id(), "selectionEnd"), insertion);
    if (!edit)
        return;  // as it is: the input inserts it itself
    vcl_call(event, "preventDefault");
    vcl_set_utf16(element_.Id(), "value", edit->text.data(), static_cast<int>(edit->text.size()));
    vcl_set_selection_range(element_.Id(), edit->cursor, edit->cursor);
    events_.TextEdited();
}

FormPeer::FormPeer(TFormEvents& events)
    : events_(events), element_(NewElement("div", "form")), canvas_(NewElement("div", "client"))
{
    vcl_append(element_.Id(), canvas_.Id());
    vcl_set_style(element_.Id(), "display", "none");  // until shown
    // The page is the window: its keys are the form's, also when no control has the focus.
    Listen(DocumentNode, "keydown", PageEvent::KeyInWindow, -1, true);
    Listen(DocumentNode, "keydown", PageEvent::KeyAtForm);
}

FormPeer::~FormPeer()
{
    vcl_call(element_.Id(), "remove");
}

void FormPeer::SetName(const std::string& name)
{
    vcl_set_text(element_.Id(), "id", name.c_str());
}

void FormPeer::Move(int left, int top)
{
    left_ = left;  // a page has no window to move
    top_ = top;
}

void FormPeer::ResizeClient(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    vcl_set_pixels(element_.Id(), "width", width);
    vcl_set_pixels(element_.Id(), "height", height);
}

void FormPeer::SetExtent(int width, int height)
{
    if (extent_ == std::pair(width, height))
        return;  // as each control's bounds are set
    extent_ = {width, height};
    vcl_set_pixels(canvas_.Id(), "minWidth", width);
    vcl_set_pixels(canvas_.Id(), "minHeight", height);
}

void FormPeer::SetCaption(const std::string& caption)
{
    caption_ = caption;
    vcl_set_text(DocumentNode, "title", caption.c_str());
}

void FormPeer::SetColor(TColor color)
{
    vcl_set_style(element_.Id(), "backgroundColor", CssColor(color).c_str());
}

void FormPeer::SetFont(const TFont& font)
{
    ShowFont(element_, font);
}

bool FormPeer::HasFocus() const
{
    return vcl_holds_focus(element_.Id());
}

void FormPeer::ShowFocusCue()
{
    vcl_add_class(element_.Id(), "focus-cue");
}

void FormPeer::Show()
{
    vcl_append_to_body(element_.Id());
    vcl_set_style(element_.Id(), "display", "");
    visible_ = true;
    if (!shown_) {
        shown_ = true;
        events_.FirstShown();  // the page paints once the program gives the browser back control
    }
}

void FormPeer::Close()
{
    if (!visible_)
        return;
    vcl_set_style(element_.Id(), "display", "none");
    visible_ = false;
    events_.Closed();
}

// The page is the window: every key pressed in it shows the focus cue, and a key pressed while
// none of the form's controls has the focus (the page's body has it) is the form's.
void FormPeer::HandleEvent(PageEvent what, int, int event)
{
    const bool atBody = vcl_focus_at_body();
    if (!visible_ || !(atBody || HasFocus()))
        return;  // another form's, or the browser's
    if (what == PageEvent::KeyInWindow)
        events_.KeyPressedInWindow();
    else if (what == PageEvent::KeyAtForm && atBody && events_.KeyNotTaken(ToKey(event)) == TKeyAnswer::Done)
        vcl_call(event, "preventDefault");
}

}  // namespace vcl_web

namespace backend {

std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events)
{
    return std::make_unique<vcl_web::ControlPeer>(kind, events);
}

std::unique_ptr<TFormPeer> NewForm(TFormEvents& events)
{
    return std::make_unique<vcl_web::FormPeer>(events);
}

}  // namespace backend
