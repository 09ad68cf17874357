// The Win32 backend of the component layer (vcl/Backend.h): starting the toolkit's side, the
// application window, fonts and text measures, the density, the event loop with the keys the
// layer sees first, and a fault shown in a message box.
#include "rtl/Text.h"
#include "vcl/ProgramName.h"
#include "vcl/win32/ControlPeer.h"
#include "vcl/win32/FormPeer.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace vcl_win32 {

// The program's name in the task bar: its registered one, or its file's name without the
// extension.
static std::wstring ProgramName()
{
    const std::string& registered = ProgramIdentity().Name;
    if (!registered.empty())
        return ToWide(registered);
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

static HWND applicationWindow = nullptr;
static HWND parkingWindow = nullptr;
static HWND lastActiveForm = nullptr;

HWND ApplicationWindow()
{
    return applicationWindow;
}

HWND ParkingWindow()
{
    return parkingWindow;
}

void FormActivated(HWND form)
{
    lastActiveForm = form;
}

// Posted to the application window: shows it.
static constexpr UINT ShowEntryMessage = WM_APP + 1;

// The task bar entry comes once the event loop runs, after the window's first paint, which need
// not wait for the window system's work on the entry.
void ShowApplicationWindow()
{
    PostMessageW(applicationWindow, ShowEntryMessage, 0, 0);
}

static std::vector<HWND> formsHiddenWhileMinimized;

// The program goes to the task bar as a whole: its windows hide while the application window
// is minimised, and come back when it is restored.
void MinimizeApplication()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (GetWindow(window, GW_OWNER) == applicationWindow && IsWindowVisible(window)) {
                formsHiddenWhileMinimized.push_back(window);
                ShowWindow(window, SW_HIDE);
            }
            return TRUE;
        },
        0);
    ShowWindow(applicationWindow, SW_MINIMIZE);
}

static void RestoreForms()
{
    for (HWND form : formsHiddenWhileMinimized)
        if (IsWindow(form))
            ShowWindow(form, SW_SHOW);
    formsHiddenWhileMinimized.clear();
    if (lastActiveForm && IsWindowVisible(lastActiveForm))
        SetActiveWindow(lastActiveForm);
}

// The application window has no size of its own and shows nothing but its task bar entry, which
// restores, activates and closes the program's window.
static LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_RESTORED && !formsHiddenWhileMinimized.empty())
            RestoreForms();
        break;
    case WM_SETFOCUS:
        if (lastActiveForm && IsWindowVisible(lastActiveForm)) {
            SetActiveWindow(lastActiveForm);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (lastActiveForm)
            PostMessageW(lastActiveForm, WM_CLOSE, 0, 0);
        return 0;
    case ShowEntryMessage: ShowWindow(window, SW_SHOWNA); return 0;  // minimised, it stays so
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Under Wine the windows are an X server's, and Wine makes none (error 0) when it cannot reach
// one: the line then names the display, as on the desktop.
void CannotOpenWindow()
{
    const DWORD error = GetLastError();
    HMODULE system = GetModuleHandleW(L"ntdll.dll");
    if (system && GetProcAddress(system, "wine_get_version")) {
        std::wstring display(256, L'\0');
        display.resize(GetEnvironmentVariableW(L"DISPLAY", display.data(), static_cast<DWORD>(display.size())));
        if (display.empty())
            layer::CannotOpenWindow("no display is set (DISPLAY)");
        if (display.size() < 256)
            layer::CannotOpenWindow("the X display \"" + ToUtf8(display) + "\" does not answer");
    }
    layer::CannotOpenWindow("Windows refused to create it (CreateWindowExW, error " + std::to_string(error) + ")");
}

static HWND NewWindow(const wchar_t* className, const wchar_t* title, DWORD style)
{
    HWND window = CreateWindowExW(0, className, title, style, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        CannotOpenWindow();
    return window;
}

void EnsureToolkit()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto icon = [instance](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(width),
                                             GetSystemMetrics(height), LR_DEFAULTCOLOR | LR_SHARED));
    };
    RegisterWindowClasses(instance, icon(SM_CXICON, SM_CYICON), icon(SM_CXSMICON, SM_CYSMICON));
    WNDCLASSEXW application{};
    application.cbSize = sizeof application;
    application.lpfnWndProc = &ApplicationProc;
    application.hInstance = instance;
    application.hIcon = icon(SM_CXICON, SM_CYICON);
    application.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
    application.lpszClassName = L"VclApplication";
    RegisterClassExW(&application);
    applicationWindow = NewWindow(L"VclApplication", ProgramName().c_str(),
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX);
    parkingWindow = NewWindow(L"VclCanvas", L"", WS_POPUP);
}

// A device context of the screen's kind, made once: making one asks the window server about the
// displays, and a layout measures its labels many times while it loads.
static HDC MeasuringDc()
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The measuring device context with the font selected.
class MeasuringContext {
public:
    explicit MeasuringContext(HFONT font) : dc_(MeasuringDc()), old_(SelectObject(dc_, font)) {}
    ~MeasuringContext() { SelectObject(dc_, old_); }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    HDC Dc() const { return dc_; }
    int LineHeight() const
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmAscent + metrics.tmDescent;
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

static HFONT NewFont(const TFont& font, int size, const std::wstring& face)
{
    return CreateFontW(-size, 0, 0, 0, font.Style.Bold ? FW_BOLD : FW_NORMAL, font.Style.Italic, font.Style.Underline,
                       font.Style.StrikeOut, font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// Whether Windows draws the font in the face asked for at the size asked for: a face it lacks is
// replaced by another, and a bitmap face has a few sizes only.
static bool DrawnAsAsked(HFONT font, const std::wstring& face, int size)
{
    wchar_t drawn[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    {
        const MeasuringContext context(font);
        GetTextFaceW(context.Dc(), LF_FACESIZE, drawn);
        GetTextMetricsW(context.Dc(), &metrics);
    }
    const bool scalable = metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE);
    return lstrcmpiW(drawn, face.c_str()) == 0 && (scalable || metrics.tmHeight - metrics.tmInternalLeading == size);
}

// Faces to use when a named face is missing or lacks the size, the closest first: the labels
// keep the sizes the original faces gave them (Liberation Sans has the sans face's proportions,
// Liberation Serif the metrics of the serif face it replaces). Windows has both named faces at
// every size the layout uses; Wine's bitmap sans face has the window font's size only.
static HFONT ResolvedFont(const TFont& font, int size)
{
    static const std::pair<const char*, std::vector<const wchar_t*>> substitutes[] = {
        {"MS Sans Serif", {L"Microsoft Sans Serif", L"Liberation Sans", L"Arial", L"DejaVu Sans"}},
        {"Times New Roman", {L"Liberation Serif", L"DejaVu Serif"}},
    };
    const std::wstring face = ToWide(font.Name);
    HFONT named = NewFont(font, size, face);
    if (!named || DrawnAsAsked(named, face, size))
        return named;
    for (const auto& [missing, replacements] : substitutes)
        if (SameText(font.Name, missing))
            for (const wchar_t* replacement : replacements) {
                HFONT substitute = NewFont(font, size, replacement);
                if (substitute && DrawnAsAsked(substitute, replacement, size)) {
                    DeleteObject(named);
                    return substitute;
                }
                DeleteObject(substitute);
            }
    return named;  // Windows' own closest face
}

// Fonts by the layout's names and character sets. A run uses a handful of fonts, each made once
// and kept.
HFONT FontOf(const TFont& font)
{
    using FontKey = std::tuple<std::string, int, bool, bool, bool, bool, int>;
    static std::map<FontKey, HFONT> fonts;
    const int size = FontPixelSize(font);
    const FontKey key{font.Name, size, font.Style.Bold, font.Style.Italic, font.Style.Underline, font.Style.StrikeOut, font.Charset};
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        HFONT made = ResolvedFont(font, size);
        found = fonts.emplace(key, made ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).first;
    }
    return found->second;
}

HBRUSH SolidBrush(COLORREF color)
{
    static std::map<COLORREF, HBRUSH> brushes;
    auto found = brushes.find(color);
    if (found == brushes.end())
        found = brushes.emplace(color, CreateSolidBrush(color)).first;
    return found->second;
}

// The key messages the layer sees before the control they are for: true when it took the key.
static bool TakenByLayer(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    FormPeer* form = FormPeer::Of(root);
    if (!form)
        return false;  // a message box's, or the application window's
    form->Events().KeyPressedInWindow();
    const TKey key = ToKey(message.wParam, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
    if (const NativeWindow* native = NativeOf(message.hwnd))
        return native->peer->KeyPressed(key, native->item) == TKeyAnswer::Done;
    if (message.hwnd == root)
        return form->Events().KeyNotTaken(key) == TKeyAnswer::Done;
    return false;
}

}  // namespace vcl_win32

namespace backend {

void Start()
{
    vcl_win32::EnsureToolkit();
}

// The density Windows runs the program at: the manifest declares it aware of the density, so
// this is the screen's own, not Windows' stretched 96.
int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int density = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return density > 0 ? density : 96;
}

// Windows offers densities from 96 to 480, but its registry takes any (LogPixels). Windows draws
// its own parts (frames, scroll bars) at the screen's density whatever the layer takes: nothing
// here is sized by the density.
void SetPixelsPerInch(int) {}

double LineHeightAt100(const std::string& face)
{
    TFont probe;
    probe.Name = face;
    probe.Height = -100;
    return vcl_win32::MeasuringContext(vcl_win32::FontOf(probe)).LineHeight();
}

int TextWidth(const TFont& font, const std::string& text)
{
    const vcl_win32::MeasuringContext context(vcl_win32::FontOf(font));
    const std::wstring wide = vcl_win32::ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(context.Dc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

int TextHeight(const TFont& font)
{
    return vcl_win32::MeasuringContext(vcl_win32::FontOf(font)).LineHeight();
}

void Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (vcl_win32::TakenByLayer(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Quit()
{
    PostQuitMessage(0);
}

void ShowFatalError(const std::string& title, const std::string& message)
{
    MessageBoxW(nullptr, vcl_win32::ToWide(title + "\n\n" + message).c_str(), vcl_win32::ProgramName().c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace backend
