// The Win32 backend's own pieces, under Wine: keys, texts, scroll bars and the picture's pixels,
// and what the native controls report (only the user's doings, never the program's).
#include "vcl/win32/Native.h"
#include "vcl/win32/Peers.h"

#include <gtest/gtest.h>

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
        TScrollBars expected;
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
