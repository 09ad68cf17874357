// The Win32 backend's peers: what each control and form shows in its native windows, and what
// the windows report back.
#include "vcl/win32/Peers.h"

#include <inputscope.h>
#include <oleacc.h>

#include <algorithm>
#include <unordered_map>

namespace vcl_win32 {

// The component's name as a global atom, for tools that look for a control by name.
static const wchar_t* const NameProperty = L"vcl.name";

// The peers of the backend's windows, kept in the program: every message looks its window up,
// and a window property would cost a round trip to the window server each time.
template <typename TPeer>
static std::unordered_map<HWND, TPeer*>& PeersOf()
{
    static std::unordered_map<HWND, TPeer*> peers;
    return peers;
}

template <typename TPeer>
static TPeer* PeerOf(HWND window)
{
    const auto& peers = PeersOf<TPeer>();
    const auto found = peers.find(window);
    return found == peers.end() ? nullptr : found->second;
}

TNativeWindow* NativeOf(HWND window)
{
    return PeerOf<TNativeWindow>(window);
}

bool HandToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    TNativeWindow* native = lParam ? NativeOf(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (!native)
        return false;
    switch (message) {
    case WM_COMMAND:
        native->peer->Notified(native->item, HIWORD(wParam));
        result = 0;
        return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = reinterpret_cast<LRESULT>(native->peer->Colors(reinterpret_cast<HDC>(wParam)));
        return true;
    default: return false;
    }
}

static void AddNameProperty(HWND window, const std::string& name)
{
    if (const ATOM atom = name.empty() ? 0 : GlobalAddAtomW(ToWide(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

static void SetNameProperty(HWND window, const std::string& name)
{
    if (const auto old = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, NameProperty))))
        GlobalDeleteAtom(old);
    AddNameProperty(window, name);
}

static void RemoveNameProperty(HWND window)
{
    SetNameProperty(window, "");
}

static std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The native window of each kind: class, style and extended style.
struct TNativeKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

static TNativeKind NativeKind(TControlKind kind)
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
    const TNativeKind native = NativeKind(kind_);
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
    if (const TNativeWindow* native = window_ ? NativeOf(window_) : nullptr; native && native->peer == this)
        DestroyWindow(window_);
}

void ControlPeer::Adopt(HWND window, int item)
{
    auto native = std::make_unique<TNativeWindow>(TNativeWindow{this, item, nullptr});
    PeersOf<TNativeWindow>()[window] = native.get();
    native->classProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlPeer::WindowProc)));
    natives_.push_back(std::move(native));
}

LRESULT CALLBACK ControlPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TNativeWindow* native = NativeOf(window);
    if (!native)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC classProc = native->classProc;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc));
        PeersOf<TNativeWindow>().erase(window);
        RemoveNameProperty(window);
        return CallWindowProcW(classProc, window, message, wParam, lParam);
    }
    return native->peer->Handle(*native, window, message, wParam, lParam);
}

LRESULT ControlPeer::Handle(const TNativeWindow& native, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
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
        // A group box leaves its inside to its parent; a picture is drawn over the form's colour.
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

// Edit boxes are white, read-only or not; the rest stand on the form's colour.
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
    std::erase_if(natives_, [](const std::unique_ptr<TNativeWindow>& native) { return native->item >= 0; });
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

// The form: a resizable top-level window with the system menu and the minimise and maximise
// buttons, owned by the application window, which stands for the program in the task bar.
static constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
static constexpr DWORD FormExStyle = 0;

FormPeer::FormPeer(TFormEvents& events) : events_(events), color_(ToColorRef(clBtnFace))
{
    EnsureToolkit();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    window_ = CreateWindowExW(FormExStyle, L"VclForm", L"", FormStyle, 0, 0, 0, 0, ApplicationWindow(), nullptr, instance,
                              this);
    if (window_)
        canvas_ = CreateWindowExW(0, L"VclCanvas", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window_,
                                  nullptr, instance, nullptr);
    if (!window_ || !canvas_)
        CannotOpenWindow();
    PeersOf<FormPeer>()[canvas_] = this;
    // The window's icon, big and small, is its class's: the program's own.
}

FormPeer::~FormPeer()
{
    for (ControlPeer* control : controls_)
        control->FormGone();
    PeersOf<FormPeer>().erase(canvas_);
    DestroyWindow(window_);
}

FormPeer* FormPeer::Of(HWND window)
{
    return PeerOf<FormPeer>(window);
}

LRESULT CALLBACK FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        PeersOf<FormPeer>()[window] = form;
    }
    FormPeer* form = Of(window);
    if (message == WM_NCDESTROY) {
        PeersOf<FormPeer>().erase(window);
        RemoveNameProperty(window);
    }
    return form && message != WM_NCDESTROY ? form->Handle(message, wParam, lParam)
                                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (shown_ && wParam != SIZE_MINIMIZED) {
            const DWORD style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
            clientWidth_ = LOWORD(lParam) + (style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0);
            clientHeight_ = HIWORD(lParam) + (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0);
            Arrange();
        }
        return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
        const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        ScrollTo(scrollX_, scrollY_ + lines * GetSystemMetrics(SM_CYVSCROLL));
        return 0;
    }
    case WM_ACTIVATE:
        // The control that had the focus gets it back, as a dialog's does.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus))
                lastFocus_ = focus;
            break;
        }
        FormActivated(window_);
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(window_, lastFocus_)) {
            ::SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Minimised, the program goes to the task bar as a whole.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            MinimizeApplication();
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        // Windows' smallest window (room for the caption's buttons) is for the user's resizing.
        // Before the window shows, it takes any size the layer gives: the layer lays it out
        // unscaled first, which on a screen denser than the one it takes would else be widened
        // to the caption's width there, and scaled from that width.
        if (!IsWindowVisible(window_))
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{0, 0};
        return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(window_, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(color_));
        return 1;
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void FormPeer::Arrange()
{
    if (arranging_ || !shown_)
        return;  // showing a scroll bar resizes the client area; a hidden form is arranged when shown
    arranging_ = true;
    const TScrollBars bars = ScrollBarsFor(clientWidth_, clientHeight_, extentWidth_, extentHeight_,
                                           GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    ShowScrollBar(window_, SB_HORZ, bars.horizontal);
    ShowScrollBar(window_, SB_VERT, bars.vertical);
    const int visibleWidth = clientWidth_ - (bars.vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int visibleHeight = clientHeight_ - (bars.horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    const auto setRange = [this](int bar, int extent, int visible, int position) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, extent - 1),
                        static_cast<UINT>(std::max(0, visible)), position, 0};
        SetScrollInfo(window_, bar, &info, TRUE);
    };
    scrollX_ = bars.horizontal ? std::clamp(scrollX_, 0, extentWidth_ - visibleWidth) : 0;
    scrollY_ = bars.vertical ? std::clamp(scrollY_, 0, extentHeight_ - visibleHeight) : 0;
    if (bars.horizontal)
        setRange(SB_HORZ, extentWidth_, visibleWidth, scrollX_);
    if (bars.vertical)
        setRange(SB_VERT, extentHeight_, visibleHeight, scrollY_);
    // The canvas fills the client area, and is never smaller than the extent.
    MoveWindow(canvas_, -scrollX_, -scrollY_, std::max(visibleWidth, extentWidth_), std::max(visibleHeight, extentHeight_),
               TRUE);
    arranging_ = false;
}

void FormPeer::Scroll(int bar, int request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    const int line = GetSystemMetrics(bar == SB_HORZ ? SM_CXHSCROLL : SM_CYVSCROLL);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
    case SB_LINELEFT: position -= line; break;
    case SB_LINERIGHT: position += line; break;
    case SB_PAGELEFT: position -= page; break;
    case SB_PAGERIGHT: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_LEFT: position = info.nMin; break;
    case SB_RIGHT: position = info.nMax; break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(position, scrollY_);
    else
        ScrollTo(scrollX_, position);
}

void FormPeer::ScrollTo(int x, int y)
{
    scrollX_ = x;
    scrollY_ = y;
    Arrange();  // keeps them in range
}

void FormPeer::SetName(const std::string& name)
{
    SetNameProperty(window_, name);
}

static RECT WindowRect(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT rect{};
    if (IsIconic(window) && GetWindowPlacement(window, &placement))
        return placement.rcNormalPosition;
    GetWindowRect(window, &rect);
    return rect;
}

// Until the window is shown, its place and size are kept here and given to Windows once, when it
// is shown: a layout moves and sizes the window several times while it loads and scales, and
// each move of a top-level window costs the window server's work.
int FormPeer::Left() const
{
    return shown_ ? WindowRect(window_).left : left_;
}

int FormPeer::Top() const
{
    return shown_ ? WindowRect(window_).top : top_;
}

void FormPeer::Move(int left, int top)
{
    left_ = left;
    top_ = top;
    if (shown_)
        SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::ResizeClient(int width, int height)
{
    if (!shown_) {
        clientWidth_ = width;
        clientHeight_ = height;
        return;
    }
    const TFrameExtents frame = *Frame();
    SetWindowPos(window_, nullptr, 0, 0, width + frame.left + frame.right, height + frame.top + frame.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame Windows draws for the window's style: the sizing border and the caption.
std::optional<TFrameExtents> FormPeer::Frame() const
{
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, FormStyle, FALSE, FormExStyle);
    return TFrameExtents{-rect.left, -rect.top, rect.right, rect.bottom};
}

void FormPeer::SetExtent(int width, int height)
{
    if (width == extentWidth_ && height == extentHeight_)
        return;  // as each control's bounds are set
    extentWidth_ = width;
    extentHeight_ = height;
    Arrange();
}

void FormPeer::SetCaption(const std::string& caption)
{
    SetWindowTextW(window_, ToWide(caption).c_str());
}

std::string FormPeer::Caption() const
{
    return ToUtf8(WindowText(window_));
}

void FormPeer::SetColor(TColor color)
{
    color_ = ToColorRef(color);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The window draws no text of its own: its controls are given their fonts one by one.
void FormPeer::SetFont(const TFont& font)
{
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(font)), FALSE);
}

bool FormPeer::HasFocus() const
{
    HWND focus = GetFocus();
    return focus && IsChild(window_, focus);
}

void FormPeer::ShowFocusCue()
{
    focusCueShown_ = true;
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

// The first time in the state the program was started in (normal, maximised or minimised).
void FormPeer::Show()
{
    visible_ = true;
    if (shown_) {
        ShowWindow(window_, SW_SHOW);
        return;
    }
    shown_ = true;
    // Each control above the ones placed before it: the last placed goes first, and each after it
    // below.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control)
        (*control)->Place(HWND_BOTTOM);
    const TFrameExtents frame = *Frame();
    SetWindowPos(window_, nullptr, left_, top_, clientWidth_ + frame.left + frame.right,
                 clientHeight_ + frame.top + frame.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange();
    // No focus cue until a key is pressed in the window; the controls are in place by now, and
    // take the window's state.
    if (!focusCueShown_)
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowApplicationWindow();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const bool minimized = (startup.dwFlags & STARTF_USESHOWWINDOW)
                           && (startup.wShowWindow == SW_MINIMIZE || startup.wShowWindow == SW_SHOWMINIMIZED
                               || startup.wShowWindow == SW_SHOWMINNOACTIVE);
    const bool maximized = (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_SHOWMAXIMIZED;
    ShowWindow(window_, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (minimized)
        MinimizeApplication();
    events_.FirstShown();  // the window paints once the event loop runs
    UpdateWindow(window_);
}

void FormPeer::Close()
{
    if (!visible_)
        return;
    ShowWindow(window_, SW_HIDE);
    visible_ = false;
    events_.Closed();
}

// The canvas hands its controls' notifications and colour requests to them, and stands in the
// form's colour.
static LRESULT CALLBACK CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandToControl(message, wParam, lParam, result))
        return result;
    if (message == WM_ERASEBKGND) {
        const FormPeer* form = FormPeer::Of(window);
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(form ? form->Color() : ToColorRef(clBtnFace)));
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClasses(HINSTANCE instance, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = &FormPeer::WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hIcon = icon;
    form.hIconSm = smallIcon;
    form.lpszClassName = L"VclForm";
    WNDCLASSEXW canvas = form;
    canvas.lpfnWndProc = &CanvasProc;
    canvas.hIcon = canvas.hIconSm = nullptr;
    canvas.lpszClassName = L"VclCanvas";
    WNDCLASSEXW image = canvas;
    image.lpfnWndProc = &DefWindowProcW;  // the control's peer draws it
    image.lpszClassName = L"VclImage";
    for (const WNDCLASSEXW* windowClass : {&form, &canvas, &image})
        if (!RegisterClassExW(windowClass))
            layer::CannotOpenWindow("the window classes cannot be registered (RegisterClassExW, error " +
                                    std::to_string(GetLastError()) + ")");
}

}  // namespace vcl_win32

namespace backend {

std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events)
{
    return std::make_unique<vcl_win32::ControlPeer>(kind, events);
}

std::unique_ptr<TFormPeer> NewForm(TFormEvents& events)
{
    return std::make_unique<vcl_win32::FormPeer>(events);
}

}  // namespace backend
