// The browser backend's peers: what each control and form shows in its elements, and what the
// elements report back.
#include "vcl/web/Peers.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>

namespace vcl_web {

static std::map<int, TEventTarget*>& EventTargets()
{
    static std::map<int, TEventTarget*> targets;
    return targets;
}

TEventTarget::TEventTarget()
{
    static int lastId = 0;
    id_ = ++lastId;
    EventTargets()[id_] = this;
}

TEventTarget::~TEventTarget()
{
    EventTargets().erase(id_);
}

// A listener calls the module's DispatchPageEvent with the target, the event and the item. It is
// made in one call to the page: through val it took several, for each of the window's many
// listeners, while the window was built.
EM_JS(void, vcl_listen, (emscripten::EM_VAL element, const char* name, int target, int what, int item, bool capture), {
    const dispatch = Module["vclDispatchPageEvent"];
    Emval.toValue(element).addEventListener(UTF8ToString(name), (event) => dispatch(target, what, item, event), capture);
});

void TEventTarget::Listen(val& element, const char* name, TPageEvent what, int item, bool capture) const
{
    vcl_listen(element.as_handle(), name, id_, static_cast<int>(what), item, capture);
}

static void DispatchPageEvent(int target, int what, int item, val event)
{
    const auto found = EventTargets().find(target);
    if (found != EventTargets().end())
        found->second->HandleEvent(static_cast<TPageEvent>(what), item, event);
}

EMSCRIPTEN_BINDINGS(vcl_web_peers)
{
    emscripten::function("vclDispatchPageEvent", &DispatchPageEvent);
}

static const char* const ClassNames[] = {"edit", "button", "label", "image", "group"};

static val NewControlElement(TControlKind kind)
{
    const char* className = ClassNames[static_cast<int>(kind)];
    switch (kind) {
    case TControlKind::Edit: {
        val input = NewElement("input", className);
        input.set("type", "text");
        input.set("spellcheck", false);
        input.set("autocomplete", "off");
        return input;
    }
    case TControlKind::Button: {
        val button = NewElement("button", className);
        button.set("type", "button");
        return button;
    }
    case TControlKind::Label: return NewElement("label", className);
    case TControlKind::Image: {
        val frame = NewElement("div", className);
        frame.call<void>("setAttribute", val("role"), val("img"));
        return frame;
    }
    case TControlKind::RadioGroup: {
        val group = NewElement("fieldset", className);
        group.call<void>("setAttribute", val("role"), val("radiogroup"));
        return group;
    }
    }
    return val::undefined();
}

ControlPeer::ControlPeer(TControlKind kind, TControlEvents& events)
    : kind_(kind), events_(events), element_(NewControlElement(kind))
{
    switch (kind) {
    case TControlKind::Edit:
        Listen(element_, "keydown", TPageEvent::Key);
        Listen(element_, "input", TPageEvent::Input);
        Listen(element_, "beforeinput", TPageEvent::BeforeInput);
        break;
    case TControlKind::Button:
        Listen(element_, "keydown", TPageEvent::Key);
        Listen(element_, "click", TPageEvent::Click);
        break;
    case TControlKind::Image:
        inner_ = NewElement("canvas", "");
        inner_.call<void>("setAttribute", val("aria-hidden"), val("true"));
        element_.call<void>("appendChild", inner_);
        break;
    case TControlKind::RadioGroup:
        inner_ = NewElement("legend", "");
        element_.call<void>("appendChild", inner_);
        break;
    case TControlKind::Label: break;
    }
}

ControlPeer::~ControlPeer()
{
    element_.call<void>("remove");
}

void ControlPeer::SetName(const std::string& name)
{
    element_.set("id", name);
}

void ControlPeer::SetParent(TFormPeer* form)
{
    if (form)
        static_cast<FormPeer*>(form)->ClientArea().call<void>("appendChild", element_);  // above the others
    else
        element_.call<void>("remove");
}

using TBox = std::array<int, 4>;  // left, top, width, height

// Places an element; with the box it has now, only what changed goes to the page.
static void PlaceBox(val& element, const TBox& box, const std::optional<TBox>& shown = std::nullopt)
{
    static const char* const properties[] = {"left", "top", "width", "height"};
    val style = element["style"];
    for (std::size_t i = 0; i < box.size(); ++i)
        if (!shown || (*shown)[i] != box[i])
            SetPixels(style, properties[i], box[i]);
}

// A layout sets a control's bounds one property at a time.
void ControlPeer::SetBounds(int left, int top, int width, int height)
{
    const TBox box = {left, top, width, height};
    PlaceBox(element_, box, shownBounds_);
    if (kind_ == TControlKind::Label && (!shownBounds_ || (*shownBounds_)[3] != height)) {
        val style = element_["style"];
        SetPixels(style, "lineHeight", height);  // the text at the top, as tall as the label
    }
    shownBounds_ = box;
}

void ControlPeer::SetFont(const TFont& font)
{
    ShowFont(element_, font);
}

void ControlPeer::SetAccessibleName(const std::string& name)
{
    element_.call<void>("setAttribute", val("aria-label"), val(name));
}

void ControlPeer::SetText(const std::string& text)
{
    switch (kind_) {
    case TControlKind::Edit: element_.set("value", text); break;
    case TControlKind::Button:
    case TControlKind::Label: element_.set("textContent", text); break;
    case TControlKind::RadioGroup: inner_.set("textContent", text); break;
    case TControlKind::Image: break;
    }
}

std::string ControlPeer::Text() const
{
    switch (kind_) {
    case TControlKind::Edit: return element_["value"].as<std::string>();
    case TControlKind::Button:
    case TControlKind::Label: return element_["textContent"].as<std::string>();
    case TControlKind::RadioGroup: return inner_["textContent"].as<std::string>();
    case TControlKind::Image: break;
    }
    return {};
}

void ControlPeer::SetReadOnly(bool readOnly)
{
    if (kind_ == TControlKind::Edit)
        element_.set("readOnly", readOnly);
}

// inputmode only picks the on-screen keyboard; no pattern or number type limits the text.
void ControlPeer::SetNumericInput(bool numeric)
{
    if (kind_ != TControlKind::Edit)
        return;
    if (numeric)
        element_.call<void>("setAttribute", val("inputmode"), val("numeric"));
    else
        element_.call<void>("removeAttribute", val("inputmode"));
}

void ControlPeer::SelectAll()
{
    if (kind_ == TControlKind::Edit)
        element_.call<void>("select");
}

// The picture's pixels, one to one into the canvas's, never smoothed (the page's style keeps a
// zoomed canvas pixelated); the frame cuts off what lies outside the control. The pixels go to
// the page as the canvas holds them, red, green, blue and alpha in memory order, in one call.
EM_JS(void, vcl_put_pixels, (emscripten::EM_VAL canvas, const std::uint32_t* rgba, int width, int height), {
    const context = Emval.toValue(canvas).getContext("2d");
    const image = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgba, rgba + 4 * width * height));
    context.putImageData(image, 0, 0);
});

void ControlPeer::SetPicture(const TBitmap& picture)
{
    if (kind_ != TControlKind::Image)
        return;
    inner_.set("width", picture.Width);
    inner_.set("height", picture.Height);
    if (picture.Empty())
        return;
    // Through pointers: an index operator is a call in this build.
    std::vector<std::uint32_t> rgba(picture.Pixels.size());
    const std::uint32_t* pixel = picture.Pixels.data();  // 0xRRGGBB
    for (std::uint32_t* out = rgba.data(); out != rgba.data() + rgba.size(); ++out, ++pixel)
        *out = 0xFF000000u | (*pixel & 0xFFu) << 16 | (*pixel & 0xFF00u) | (*pixel >> 16 & 0xFFu);
    vcl_put_pixels(inner_.as_handle(), rgba.data(), picture.Width, picture.Height);
}

void ControlPeer::SetItems(const std::vector<std::string>& items)
{
    for (val& box : itemBoxes_)
        box.call<void>("remove");
    items_.clear();
    itemBoxes_.clear();
    static int groups = 0;
    const std::string groupName = "group" + std::to_string(++groups);
    for (std::size_t i = 0; i < items.size(); ++i) {
        val box = NewElement("label", "item");
        val input = NewElement("input", "");
        input.set("type", "radio");
        input.set("name", groupName);
        box.call<void>("append", input, val(items[i]));
        const int index = static_cast<int>(i);
        Listen(input, "keydown", TPageEvent::Key, index);
        Listen(input, "change", TPageEvent::Change, index);
        element_.call<void>("appendChild", box);
        items_.push_back(input);
        itemBoxes_.push_back(box);
    }
}

void ControlPeer::SetItemBounds(int item, int left, int top, int width, int height)
{
    PlaceBox(itemBoxes_.at(static_cast<std::size_t>(item)), {left, top, width, height});
}

// A change of the checked input reports no event: the page reports only what the user does.
void ControlPeer::ShowSelection(int selected, int tabStop)
{
    tabStop_ = tabStop;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].set("checked", static_cast<int>(i) == selected);
        items_[i].set("tabIndex", static_cast<int>(i) == tabStop ? 0 : -1);
    }
}

bool ControlPeer::Focused() const
{
    return HoldsFocus(element_);
}

void ControlPeer::SetFocus(int item)
{
    const val target = item >= 0 ? items_.at(static_cast<std::size_t>(item)) : TabStop();
    if (!target.isUndefined())
        target.call<void>("focus");
}

val ControlPeer::TabStop() const
{
    switch (kind_) {
    case TControlKind::Edit:
    case TControlKind::Button: return element_;
    case TControlKind::RadioGroup:
        return items_.empty() ? val::undefined() : items_.at(static_cast<std::size_t>(tabStop_));
    case TControlKind::Label:
    case TControlKind::Image: break;
    }
    return val::undefined();
}

void ControlPeer::HandleEvent(TPageEvent what, int item, val event)
{
    switch (what) {
    case TPageEvent::Key:
        if (events_.KeyPressed(ToKey(event), item) == TKeyAnswer::Done)
            event.call<void>("preventDefault");
        break;
    case TPageEvent::Input: events_.TextEdited(); break;
    case TPageEvent::BeforeInput: ReportInsertion(event); break;
    case TPageEvent::Click: events_.Clicked(); break;
    case TPageEvent::Change:
        if (items_.at(static_cast<std::size_t>(item))["checked"].as<bool>())
            events_.ItemChecked(item);
        break;
    case TPageEvent::KeyInWindow:
    case TPageEvent::KeyAtForm: break;
    }
}

// A pasted or dropped text goes to the control as the text the box would then hold; when the
// control changes that, the box takes the control's text instead of the browser's own insertion
// (a text input would drop the line breaks and join the lines).
void ControlPeer::ReportInsertion(val& event)
{
    const std::string type = event["inputType"].as<std::string>();
    if (type != "insertFromPaste" && type != "insertFromDrop")
        return;
    val inserted = event["data"];
    if (inserted.isNull() || inserted.isUndefined()) {
        const val transfer = event["dataTransfer"];
        if (transfer.isNull() || transfer.isUndefined())
            return;
        inserted = transfer.call<val>("getData", val("text/plain"));
    }
    const std::u16string insertion = inserted.as<std::u16string>();
    const std::u16string value = element_["value"].as<std::u16string>();
    const auto start = std::min(static_cast<std::size_t>(element_["selectionStart"].as<int>()), value.size());
    const auto end = std::max(start, std::min(static_cast<std::size_t>(element_["selectionEnd"].as<int>()), value.size()));
    std::u16string text = value.substr(0, start) + insertion + value.substr(end);
    int cursor = static_cast<int>(start + insertion.size());
    if (!events_.TextChanging(text, cursor))
        return;  // as it is: the input inserts it itself
    event.call<void>("preventDefault");
    element_.set("value", text);
    element_.call<void>("setSelectionRange", cursor, cursor);
    events_.TextEdited();
}

FormPeer::FormPeer(TFormEvents& events)
    : events_(events), element_(NewElement("div", "form")), canvas_(NewElement("div", "client"))
{
    element_.call<void>("appendChild", canvas_);
    val style = element_["style"];
    style.set("display", "none");  // until shown
    // The page is the window: its keys are the form's, also when no control has the focus.
    val document = Document();
    Listen(document, "keydown", TPageEvent::KeyInWindow, -1, true);
    Listen(document, "keydown", TPageEvent::KeyAtForm);
}

FormPeer::~FormPeer()
{
    element_.call<void>("remove");
}

void FormPeer::SetName(const std::string& name)
{
    element_.set("id", name);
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
    val style = element_["style"];
    SetPixels(style, "width", width);
    SetPixels(style, "height", height);
}

void FormPeer::SetExtent(int width, int height)
{
    if (extent_ == std::pair(width, height))
        return;  // as each control's bounds are set
    extent_ = {width, height};
    val style = canvas_["style"];
    SetPixels(style, "minWidth", width);
    SetPixels(style, "minHeight", height);
}

void FormPeer::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Document().set("title", caption);
}

void FormPeer::SetColor(TColor color)
{
    element_["style"].set("backgroundColor", CssColor(color));
}

void FormPeer::SetFont(const TFont& font)
{
    ShowFont(element_, font);
}

bool FormPeer::HasFocus() const
{
    return HoldsFocus(element_);
}

void FormPeer::ShowFocusCue()
{
    element_["classList"].call<void>("add", val("focus-cue"));
}

void FormPeer::Show()
{
    if (element_["parentNode"].isNull())
        Document()["body"].call<void>("appendChild", element_);
    element_["style"].set("display", "");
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
    element_["style"].set("display", "none");
    visible_ = false;
    events_.Closed();
}

// The page is the window: every key pressed in it shows the focus cue, and a key pressed while
// none of the form's controls has the focus (the page's body has it) is the form's.
void FormPeer::HandleEvent(TPageEvent what, int, val event)
{
    const val active = Document()["activeElement"];
    const bool atBody = active.isNull() || active.strictlyEquals(Document()["body"]);
    if (!visible_ || !(atBody || HasFocus()))
        return;  // another form's, or the browser's
    if (what == TPageEvent::KeyInWindow)
        events_.KeyPressedInWindow();
    else if (what == TPageEvent::KeyAtForm && atBody && events_.KeyNotTaken(ToKey(event)) == TKeyAnswer::Done)
        event.call<void>("preventDefault");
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
