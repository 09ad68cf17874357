// The drill window written directly against Win32, as a floor for the program's start-up under
// Wine: the same kinds and count of controls, places, texts and font names, the banner a bitmap
// resource and the first problem drawn, with no component layer and no stored layout in between.
#include "exercise/AdditionExercise.h"
#include "rtl/Random.h"

#include <windows.h>

#include <array>
#include <string>

namespace {

// A negative height asks for the character height without internal leading; a positive one would
// mean the whole cell. The font must outlive the controls that use it, because WM_SETFONT does not
// copy it.
HFONT PixelFont(const wchar_t* family, int pixels, BYTE charset)
{
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family);
}

// Makes a visible child of parent with the given styles added, then sets its font, since a new
// control otherwise draws with the system font. FALSE skips a redraw, which is not needed while
// the window is still hidden.
HWND AddControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, DWORD exStyle,
                int left, int top, int width, int height, HFONT font)
{
    HWND control = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, left, top, width,
                                   height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// Widens char by char, which is right for ASCII only.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());  // digits only
}

// Closing the window leads to WM_DESTROY, and the quit message posted there ends the loop in
// wWinMain.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // Read-only boxes keep the white window background, as the program's do.
    if (message == WM_CTLCOLORSTATIC) {
        // Static controls send this message as well as read-only edit boxes, so the class name
        // tells them apart. Eight characters are enough: a longer name is cut and cannot equal
        // "EDIT".
        wchar_t kind[8];
        if (GetClassNameW(reinterpret_cast<HWND>(lParam), kind, 8) && lstrcmpiW(kind, L"EDIT") == 0) {
            // The background colour applies behind the text and the returned brush fills the rest
            // of the box, so both are set. The system owns this brush; it must not be deleted.
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour index plus one here, so that index 0 is not taken for a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"StartupBaseline";
    RegisterClassExW(&windowClass);

    // Created without WS_VISIBLE, so the controls are added unseen and the window appears complete
    // at ShowWindow. The size includes the frame and title bar.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName,
                                  L"Sčítanie čísel v zvolenej pozičnej číselnej sústave",
                                  WS_OVERLAPPEDWINDOW, 192, 114, 572, 480, nullptr, nullptr, instance, nullptr);

    const HFONT formFont = PixelFont(L"MS Sans Serif", 11, DEFAULT_CHARSET);
    const HFONT boxFont = PixelFont(L"MS Sans Serif", 16, DEFAULT_CHARSET);
    AddControl(window, L"STATIC", L"+", 0, 0, 304, 160, 14, 29, PixelFont(L"MS Sans Serif", 23, DEFAULT_CHARSET));
    AddControl(window, L"STATIC", std::wstring(36, L'_').c_str(), 0, 0, 288, 192, 216, 13, formFont);
    // The charset asks for a font that has the Central European letters in this text.
    AddControl(window, L"STATIC", L"Autori: vývojový tím programu Sčítanie čísel, 2026", 0, 0, 88, 424, 360, 14,
               PixelFont(L"Times New Roman", 11, EASTEUROPE_CHARSET));

    HWND banner = AddControl(window, L"STATIC", nullptr, SS_BITMAP, 0, 16, 8, 529, 49, formFont);
    // With both sizes 0 and no default-size flag, the bitmap loads at its own size;
    // LR_CREATEDIBSECTION keeps its colours instead of converting them to the display's.
    SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadImageW(instance, L"BANNER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));

    AddControl(window, L"BUTTON", L"Číselná sústava", BS_GROUPBOX, 0, 32, 72, 121, 321, formFont);
    const wchar_t* const bases[] = {L"dvojková", L"trojková", L"štvorková", L"päťková", L"šestková",
                                    L"sedmičková", L"osmičková", L"deviatková", L"desiatková"};
    for (int i = 0; i < 9; ++i) {
        // WS_GROUP on the first button only joins all nine in one group, where choosing one clears
        // the others. They are children of the window, not of the group box, so its corner is
        // added to their places: 32 + 8 = 40 and 72 + 17 = 89.
        HWND item = AddControl(window, L"BUTTON", bases[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                               0, 40, 89 + 33 * i, 111, 33, formFont);
        // Item i is base i + 2, so item 3 matches the base 5 drawn below.
        SendMessageW(item, BM_SETCHECK, i == 3 ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    Randomize();
    TAdditionExercise exercise;
    exercise.DrawProblem(5, true);
    const TProblemTexts texts = exercise.ProblemTexts();
    const std::array<int, 5> columns = {336, 376, 416, 456, 296};
    // Indexes 0 to 3 and 4 to 7 are the read-only problem rows, 8 to 12 the answer row. Index 12
    // takes the fifth column, left of the others. Creation order is also the Tab order.
    for (std::size_t i = 0; i < 13; ++i) {
        const bool answer = i >= 8;
        // The temporary wide string lives until the call ends, which is long enough because the
        // control copies its text.
        AddControl(window, L"EDIT", answer ? L"" : Wide(texts[i]).c_str(),
                   WS_TABSTOP | ES_AUTOHSCROLL | (answer ? 0 : ES_READONLY), WS_EX_CLIENTEDGE,
                   columns[i == 12 ? 4 : i % 4], i < 4 ? 120 : i < 8 ? 160 : 216, 33, 28, boxFont);
    }
    AddControl(window, L"BUTTON", L"Skontroluj", WS_TABSTOP | BS_PUSHBUTTON, 0, 336, 288, 153, 33, boxFont);

    ShowWindow(window, show);
    // Paints at once instead of waiting for the message queue to run empty.
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on an error; comparing with 0 ends the
    // loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and arrow keys between the controls. A message it has handled must not be
        // dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
