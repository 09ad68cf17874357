// The Win32 backend's control peer: what a control shows in its native windows, and what they
// report back.
#include "vcl/win32/ControlPeer.h"

#include "vcl/win32/FormPeer.h"

#include <inputscope.h>
#include <oleacc.h>

#include <algorithm>

namespace vcl_win32 {

// The native window of each kind: class, style and extended style.
struct NativeStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

static NativeStyle NativeStyleOf(TControlKind kind)
{
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
    case TControlKind::Edit: return {L"EDIT", child | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::Button: return {L"BUTTON", child | BS_PUSHBUTTON, 0};
    case TControlKind::Label: return {L"STATIC", child | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case TControlKind::Image: return {L"VclImage", child, 0};
    case TControlKind::RadioGroup: return {L"BUTTON", child | WS_CLIPCHILDREN | BS_GROUPBOX, 0};
    }
    return {L"STATIC", child, 0};
}

// The native window is made when it is first needed, which for a control of a layout is when its
// form is shown: it is then made in its place, with its text, font and style, as a window written
// by hand would be, rather than made empty and changed property by property.
ControlPeer::ControlPeer(TControlKind kind, TControlEvents& events) : kind_(kind), events_(events)
{
    EnsureToolkit();
}

HWND ControlPeer::Window()
{
    if (window_)
        return window_;
    const NativeStyle native = NativeStyleOf(kind_);
    const DWORD readOnly = kind_ == TControlKind::Edit && readOnly_ ? ES_READONLY : 0;
    window_ = CreateWindowExW(native.exStyle, native.className, text_.c_str(), native.style | readOnly, bounds_.left,
                              bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top,
                              form_ ? form_->Canvas() : ParkingWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        layer::CannotOpenWindow("a control's window cannot be created (CreateWindowExW, error " +
                                std::to_string(GetLastError()) + ")");
    Adopt(window_, -1);
    if (kind_ == TControlKind::Edit)
        SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);  // as long as the box can hold
    if (font_)
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    AddNameProperty(window_, name_);
    if (numericInput_)
        PostMessageW(window_, InputScopeMessage, 0, 0);
    return window_;
}

ControlPeer::~ControlPeer()
{
    if (form_)
        form_->Forget(this);
    // The items go with the window; a window on a form that went first is gone already.
    if (const NativeWindow* native = window_ ? NativeOf(window_) : nullptr; native && native->peer == this)
        DestroyWindow(window_);
}

void ControlPeer::Adopt(HWND window, int item)
{
    auto native = std::make_unique<NativeWindow>(NativeWindow{this, item, nullptr});
    PeersOf<NativeWindow>()[window] = native.get();
    native->classProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlPeer::WindowProc)));
    natives_.push_back(std::move(native));
}

LRESULT CALLBACK ControlPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    NativeWindow* native = NativeOf(window);
    if (!native)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC classProc = native->classProc;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc));
        PeersOf<NativeWindow>().erase(window);
        RemoveNameProperty(window);
        return CallWindowProcW(classProc, window, message, wParam, lParam);
    }
    return native->peer->Handle(*native, window, message, wParam, lParam);
}

LRESULT ControlPeer::Handle(const NativeWindow& native, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT && native.item < 0 && !accessibleName_.empty())
            if (const LRESULT answer = AnswerAccessibleObject(window, wParam, accessibleName_))
                return answer;
        break;
    case WM_PASTE:
        if (kind_ == TControlKind::Edit && Paste(window))
            return 0;
        break;
    case InputScopeMessage: ApplyInputScope(); return 0;
    case WM_PAINT:
        if (kind_ == TControlKind::Image) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            DrawPicture(dc, 0, 0, picture_);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // A group box leaves its inside to its parent; a picture is drawn over the form's color.
        if (kind_ == TControlKind::RadioGroup || kind_ == TControlKind::Image) {
            RECT area;
            GetClientRect(window, &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(form_ ? form_->Color() : GetSysColor(COLOR_BTNFACE)));
            return 1;
        }
        break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (HandToControl(message, wParam, lParam, result))  // a group's items
            return result;
        break;
    default: break;
    }
    return CallWindowProcW(native.classProc, window, message, wParam, lParam);
}

// A paste goes to the control as the text the box would then hold; when the control changes it,
// the box takes the control's text instead of its own insertion.
bool ControlPeer::Paste(HWND window)
{
    if (GetWindowLongW(window, GWL_STYLE) & ES_READONLY)
        return false;  // the box refuses it itself
    std::wstring inserted;
    if (!OpenClipboard(window))
        return false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            inserted = text;
            GlobalUnlock(data);
        }
    CloseClipboard();
    const std::wstring value = WindowText(window);
    DWORD selectionStart = 0, selectionEnd = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), reinterpret_cast<LPARAM>(&selectionEnd));
    const auto edit = events_.Inserting(std::u16string(value.begin(), value.end()), static_cast<int>(selectionStart),
                                        static_cast<int>(selectionEnd), std::u16string(inserted.begin(), inserted.end()));
    if (!edit)
        return false;  // as it is: the box inserts it itself
    SetWindowTextW(window, std::wstring(edit->text.begin(), edit->text.end()).c_str());  // reports the edit
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(edit->cursor), edit->cursor);
    return true;
}

void ControlPeer::Notified(int item, int code)
{
    switch (kind_) {
    case TControlKind::Edit:
        if (code == EN_CHANGE && !settingText_)
            events_.TextEdited();
        break;
    case TControlKind::Button:
        if (code == BN_CLICKED)
            events_.Clicked();
        break;
    case TControlKind::RadioGroup:
        if (code == BN_CLICKED && item >= 0 && !showingSelection_
            && SendMessageW(ItemHandle(item), BM_GETCHECK, 0, 0) == BST_CHECKED)
            events_.ItemChecked(item);
        break;
    case TControlKind::Label:
    case TControlKind::Image: break;
    }
}

// Edit boxes are white, read-only or not; the rest stand on the form's color.
HBRUSH ControlPeer::Colors(HDC dc) const
{
    const COLORREF background = kind_ == TControlKind::Edit ? ToColorRef(clWindow)
                                : form_                     ? form_->Color()
                                                            : ToColorRef(clBtnFace);
    SetTextColor(dc, textColor_);
    SetBkColor(dc, background);
    return SolidBrush(background);
}

void ControlPeer::SetName(const std::string& name)
{
    name_ = name;
    if (window_)
        SetNameProperty(window_, name);
}

void ControlPeer::SetParent(TFormPeer* form)
{
    if (form_)
        form_->Forget(this);
    form_ = static_cast<FormPeer*>(form);
    if (const HWND place = form_ ? form_->Canvas() : ParkingWindow(); window_ && GetParent(window_) != place)
        ::SetParent(window_, place);
    if (!form_)
        return;
    form_->Adopt(this);
    if (form_->Shown())
        Place(HWND_TOP);  // above the controls placed before it
}

// A control on a form that has not been shown yet takes its place when the form is shown: a
// layout moves each control several times while it loads and scales, and every move of a
// native window costs the window server's work.
void ControlPeer::SetBounds(int left, int top, int width, int height)
{
    bounds_ = {left, top, left + width, top + height};
    if (!form_ || form_->Shown())
        Place(nullptr);
}

// A window Windows makes goes below its siblings; placed, it goes where zOrder says (HWND_TOP,
// HWND_BOTTOM, or nullptr: where it is).
void ControlPeer::Place(HWND zOrder)
{
    if (!window_ && !form_)
        return;  // made in its place when it is needed
    if (!window_) {
        Window();  // made in place
        if (zOrder == HWND_TOP)
            SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(window_, zOrder, bounds_.left, bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top,
                 SWP_NOACTIVATE | (zOrder ? 0 : SWP_NOZORDER));
}

void ControlPeer::SetFont(const TFont& font)
{
    font_ = FontOf(font);
    textColor_ = ToColorRef(font.Color);
    if (!window_)
        return;  // the window is made in it
    const BOOL redraw = IsWindowVisible(window_);  // a hidden window is drawn when it is shown
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), redraw);
    for (HWND item : items_)
        SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font_), redraw);
}

void ControlPeer::SetAccessibleName(const std::string& name)
{
    accessibleName_ = ToWide(name);
    if (window_)
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ControlPeer::SetText(const std::string& text)
{
    if (kind_ == TControlKind::Image)
        return;
    text_ = ToWide(text);
    if (!window_)
        return;
    settingText_ = true;
    SetWindowTextW(window_, text_.c_str());
    settingText_ = false;
}

std::string ControlPeer::Text() const
{
    if (kind_ == TControlKind::Image)
        return {};
    return ToUtf8(window_ ? WindowText(window_) : text_);
}

void ControlPeer::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (kind_ == TControlKind::Edit && window_)
        SendMessageW(window_, EM_SETREADONLY, readOnly, 0);
}

// A touch keyboard opens on digits for the box, which still takes any text (ES_NUMBER would
// refuse letters). The scope is given once the event loop runs: the text services' DLL, where
// the call lives, brings COM with it and would delay the window's first paint, and a touch
// keyboard asks for the scope only when the box is tapped.
void ControlPeer::SetNumericInput(bool numeric)
{
    if (kind_ != TControlKind::Edit)
        return;
    numericInput_ = numeric;
    if (window_)
        PostMessageW(window_, InputScopeMessage, 0, 0);
}

// Where the text services are missing, the box keeps the letter keyboard.
void ControlPeer::ApplyInputScope()
{
    static const auto setInputScope =
        SystemFunction<HRESULT(WINAPI*)(HWND, InputScope)>(L"msctf.dll", "SetInputScope");
    if (setInputScope)
        setInputScope(window_, numericInput_ ? IS_NUMBER : IS_DEFAULT);
}

void ControlPeer::SelectAll()
{
    if (kind_ == TControlKind::Edit)
        SendMessageW(Window(), EM_SETSEL, 0, -1);
}

// The picture's pixels one to one from the top-left corner; the window cuts off the rest.
void ControlPeer::SetPicture(const TBitmap& picture)
{
    if (kind_ != TControlKind::Image)
        return;
    picture_ = picture;
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void ControlPeer::SetItems(const std::vector<std::string>& items)
{
    for (HWND item : items_)
        DestroyWindow(item);
    items_.clear();
    std::erase_if(natives_, [](const std::unique_ptr<NativeWindow>& native) { return native->item >= 0; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item starts the group of radio buttons that check each other off.
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        HWND item = CreateWindowExW(0, L"BUTTON", ToWide(items[i]).c_str(), style, 0, 0, 0, 0, Window(), nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (!item)
            layer::CannotOpenWindow("a radio item's window cannot be created (CreateWindowExW, error " +
                                    std::to_string(GetLastError()) + ")");
        Adopt(item, static_cast<int>(i));
        if (font_)
            SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        items_.push_back(item);
    }
}

void ControlPeer::SetItemBounds(int item, int left, int top, int width, int height)
{
    MoveWindow(ItemHandle(item), left, top, width, height, TRUE);
}

// Checks set here report nothing: the native buttons report only what the user does.
void ControlPeer::ShowSelection(int selected, int tabStop)
{
    showingSelection_ = true;
    for (std::size_t i = 0; i < items_.size(); ++i)
        SendMessageW(items_[i], BM_SETCHECK, static_cast<int>(i) == selected ? BST_CHECKED : BST_UNCHECKED, 0);
    showingSelection_ = false;
    tabStop_ = tabStop;
}

bool ControlPeer::Focused() const
{
    HWND focus = window_ ? GetFocus() : nullptr;
    return focus && (focus == window_ || IsChild(window_, focus));
}

void ControlPeer::SetFocus(int item)
{
    if (item >= 0) {
        ::SetFocus(ItemHandle(item));
        return;
    }
    switch (kind_) {
    case TControlKind::Edit:
    case TControlKind::Button: ::SetFocus(Window()); break;
    case TControlKind::RadioGroup:
        if (!items_.empty())
            ::SetFocus(ItemHandle(std::clamp(tabStop_, 0, static_cast<int>(items_.size()) - 1)));
        break;
    case TControlKind::Label:
    case TControlKind::Image: break;  // they take no focus
    }
}

}  // namespace vcl_win32
