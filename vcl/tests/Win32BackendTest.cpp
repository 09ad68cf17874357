// The Win32 backend's own pieces, under Wine: keys, texts, scroll bars and the picture's pixels,
// and what the native controls report (only the user's doings, never the program's).
#include "vcl/win32/Native.h"
#include "vcl/win32/ControlPeer.h"
#include "vcl/win32/FormPeer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace vcl_win32;

TEST(Win32Keys, VirtualKeysWithModifiersAreTheLayersKeys)
{
    const struct {
        WPARAM key;
        bool shift, ctrl, alt;
        TKey expected;
    } cases[] = {
        {VK_TAB, false, false, false, TKey::Tab},     {VK_TAB, true, false, false, TKey::BackTab},
        {VK_TAB, false, true, false, TKey::Other},    {VK_RETURN, false, false, false, TKey::Enter},
        {VK_RETURN, false, false, true, TKey::Other}, {VK_SPACE, true, false, false, TKey::Space},
        {VK_ESCAPE, false, false, false, TKey::Escape}, {VK_UP, false, false, false, TKey::Up},
        {VK_DOWN, false, false, false, TKey::Down},   {VK_LEFT, false, false, false, TKey::Left},
        {VK_RIGHT, false, false, false, TKey::Right}, {VK_PRIOR, false, false, false, TKey::PageUp},
        {VK_NEXT, false, false, false, TKey::PageDown}, {VK_HOME, false, false, false, TKey::Home},
        {VK_END, false, false, false, TKey::End},     {'A', false, false, false, TKey::Other},
        {'5', false, false, false, TKey::Other},      {VK_F10, false, false, false, TKey::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToKey(c.key, c.shift, c.ctrl, c.alt), c.expected) << "key " << c.key << " shift " << c.shift;
}

TEST(Win32Texts, Utf8AndUtf16RoundTrip)
{
    for (const std::string text : {"", "Sčítanie čísel", "päťková", "\xF0\x9F\x98\x80 (outside the basic plane)"})
        EXPECT_EQ(ToUtf8(ToWide(text)), text);
    EXPECT_EQ(ToWide("\xC5\xA5"), L"\u0165");  // ť
    EXPECT_EQ(ToWide("a\xFF" "b"), L"a\uFFFD" "b");  // malformed, shown as the replacement character
}

// A client area of the window's extent (545 x 438) shows no bar; one pixel less in either
// direction shows that bar, whose room then makes the other needed too.
TEST(Win32ScrollBars, ShownExactlyWhenTheClientAreaIsSmallerThanTheExtent)
{
    const struct {
        int width, height;
        ScrollBars expected;
    } cases[] = {
        {545, 438, {false, false}}, {1000, 900, {false, false}}, {544, 438, {true, true}},
        {545, 437, {true, true}},   {544, 455, {true, false}},   {562, 437, {false, true}},
        {561, 437, {true, true}},   {0, 0, {true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollBarsFor(c.width, c.height, 545, 438, 17, 17), c.expected) << c.width << " x " << c.height;
}

// The picture lands one to one, rows from the top, red, green and blue in their places, and
// nothing around it is touched.
TEST(Win32Picture, DrawnPixelForPixel)
{
    TBitmap picture;
    picture.Width = 3;
    picture.Height = 2;
    picture.Pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    constexpr int width = 5, height = 4;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(target && bits);
    const HGDIOBJ old = SelectObject(dc, target);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + width * height, 0xABCDEFu);
    DrawPicture(dc, 1, 1, picture);
    GdiFlush();
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < width * height; ++i)
        drawn.push_back(pixels[i] & 0xFFFFFF);
    const std::uint32_t o = 0xABCDEF;
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{o, o, o, o, o,                              //
                                                 o, 0xFF0000, 0x00FF00, 0x0000FF, o,          //
                                                 o, 0x123456, 0xFFFFFF, 0x000000, o,          //
                                                 o, o, o, o, o}));
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

namespace {

// What a control's peer reported.
class Reports : public TControlEvents {
public:
    TKeyAnswer KeyPressed(TKey, int) override { return TKeyAnswer::Toolkit; }
    void Clicked() override { seen.push_back("click"); }
    void ItemChecked(int item) override { seen.push_back("check " + std::to_string(item)); }
    bool TextChanging(std::u16string&, int&) override { return false; }
    std::optional<TTextEdit> Inserting(std::u16string_view, int, int, std::u16string_view) override
    {
        return std::nullopt;
    }
    void TextEdited() override { seen.push_back("edit"); }

    std::vector<std::string> seen;
};

}  // namespace

TEST(Win32Controls, ReportTheUsersDoingsOnly)
{
    Reports edit, button, group;
    ControlPeer editPeer(TControlKind::Edit, edit);
    ControlPeer buttonPeer(TControlKind::Button, button);
    ControlPeer groupPeer(TControlKind::RadioGroup, group);
    // A click lands inside the control.
    buttonPeer.SetBounds(0, 0, 80, 30);
    groupPeer.SetBounds(0, 0, 120, 100);

    editPeer.SetText("12");
    SendMessageW(editPeer.Handle(), EM_SETSEL, 2, 2);
    SendMessageW(editPeer.Handle(), WM_CHAR, L'3', 0);
    EXPECT_EQ(editPeer.Text(), "123");
    editPeer.SetReadOnly(true);
    SendMessageW(editPeer.Handle(), WM_CHAR, L'4', 0);
    EXPECT_EQ(editPeer.Text(), "123");
    EXPECT_EQ(edit.seen, std::vector<std::string>{"edit"});

    SendMessageW(buttonPeer.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(button.seen, std::vector<std::string>{"click"});

    groupPeer.SetItems({"dvojková", "trojková", "štvorková"});
    for (int item = 0; item < 3; ++item)
        groupPeer.SetItemBounds(item, 8, 17 + 25 * item, 100, 25);
    groupPeer.ShowSelection(1, 1);
    SendMessageW(groupPeer.ItemHandle(2), BM_CLICK, 0, 0);
    groupPeer.ShowSelection(0, 0);
    EXPECT_EQ(group.seen, std::vector<std::string>{"check 2"});
    EXPECT_EQ(SendMessageW(groupPeer.ItemHandle(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(groupPeer.ItemHandle(2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

namespace {

// A control's events that answer each key as told, and remember the keys.
class KeyAnswers : public Reports {
public:
    TKeyAnswer KeyPressed(TKey key, int) override
    {
        keys.push_back(key);
        return key == TKey::Home ? TKeyAnswer::Done : TKeyAnswer::Toolkit;
    }
    std::vector<TKey> keys;
};

class FormReports : public TFormEvents {
public:
    void KeyPressedInWindow() override { ++keysInWindow; }
    TKeyAnswer KeyNotTaken(TKey key) override
    {
        notTaken.push_back(key);
        return TKeyAnswer::Done;
    }
    void FirstShown() override {}
    void Closed() override {}

    int keysInWindow = 0;
    std::vector<TKey> notTaken;
};

int Caret(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

}  // namespace

// The event loop hands every key to the layer before the control: a key the layer takes never
// reaches the box (Home leaves the caret at the end), one it leaves does (End moves it there);
// a key on the window itself, where no control has the focus, is the form's.
TEST(Win32Keys, TheLayerSeesKeysBeforeTheControlsAndMayKeepThem)
{
    FormReports formEvents;
    KeyAnswers editEvents;
    FormPeer form(formEvents);
    ControlPeer edit(TControlKind::Edit, editEvents);
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 60, 28);
    edit.SetText("1234");
    SendMessageW(edit.Handle(), EM_SETSEL, 2, 2);

    PostMessageW(edit.Handle(), WM_KEYDOWN, VK_END, 0);
    PostMessageW(edit.Handle(), WM_KEYDOWN, VK_HOME, 0);
    PostMessageW(form.Handle(), WM_KEYDOWN, VK_TAB, 0);
    PostQuitMessage(0);
    backend::Run();

    EXPECT_EQ(editEvents.keys, (std::vector<TKey>{TKey::End, TKey::Home}));
    EXPECT_EQ(Caret(edit.Handle()), 4);  // End moved it from 2; Home never came
    EXPECT_EQ(formEvents.notTaken, std::vector<TKey>{TKey::Tab});
    EXPECT_EQ(formEvents.keysInWindow, 3);
}

namespace {

// A native window's place inside its parent (left, top, width, height), and whether it shows.
struct TPlace {
    std::array<long, 4> bounds;
    bool visible;
};

TPlace PlaceOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return {{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}, IsWindowVisible(window) != FALSE};
}

}  // namespace

// Controls on a form wait until the form is shown, and then stand at the bounds last given, on
// the form's canvas, each above the ones placed before it; one placed on a form already shown
// shows at once, on top, and one taken off a form hides. A form that goes before its controls
// leaves them safe to destroy.
TEST(Win32Controls, TakeTheirPlaceWhenTheFormIsShown)
{
    FormReports formEvents;
    Reports events;
    auto form = std::make_unique<FormPeer>(formEvents);
    ControlPeer early(TControlKind::Edit, events), second(TControlKind::Label, events);
    early.SetParent(form.get());
    early.SetBounds(1, 2, 30, 40);
    early.SetBounds(10, 20, 60, 28);
    second.SetParent(form.get());
    EXPECT_FALSE(PlaceOf(early.Handle()).visible);

    form->Show();
    EXPECT_EQ(GetWindow(second.Handle(), GW_HWNDNEXT), early.Handle());  // above the one placed before it
    EXPECT_EQ(GetParent(early.Handle()), form->Canvas());
    EXPECT_TRUE(PlaceOf(early.Handle()).visible);
    EXPECT_EQ(PlaceOf(early.Handle()).bounds, (std::array<long, 4>{10, 20, 60, 28}));

    ControlPeer late(TControlKind::Button, events);
    late.SetBounds(100, 50, 80, 30);
    late.SetParent(form.get());
    EXPECT_EQ(GetWindow(form->Canvas(), GW_CHILD), late.Handle());
    EXPECT_TRUE(PlaceOf(late.Handle()).visible);
    EXPECT_EQ(PlaceOf(late.Handle()).bounds, (std::array<long, 4>{100, 50, 80, 30}));
    late.SetBounds(110, 60, 80, 30);
    EXPECT_EQ(PlaceOf(late.Handle()).bounds, (std::array<long, 4>{110, 60, 80, 30}));

    late.SetParent(nullptr);
    EXPECT_FALSE(PlaceOf(late.Handle()).visible);
    EXPECT_EQ(GetParent(late.Handle()), ParkingWindow());

    form.reset();
    EXPECT_FALSE(IsWindow(early.Handle()));
}
