// The Win32 backend's form peer: the top-level window, its canvas and scroll bars, and what the
// window reports back.
#include "vcl/win32/FormPeer.h"

#include "vcl/win32/ControlPeer.h"

#include <algorithm>

namespace vcl_win32 {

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
    const ScrollBars bars = ScrollBarsFor(clientWidth_, clientHeight_, extentWidth_, extentHeight_,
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

// The canvas hands its controls' notifications and color requests to them, and stands in the
// form's color.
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

std::unique_ptr<TFormPeer> NewForm(TFormEvents& events)
{
    return std::make_unique<vcl_win32::FormPeer>(events);
}

}  // namespace backend
