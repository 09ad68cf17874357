// The window's outer size: the client area plus the frame the window system draws, once the
// backend knows it; the frame layouts are made with until then, and for the layout's own sizes.
#include "vcl/tests/FakeBackend.h"
#include "vcl/tests/Layouts.h"

#include <gtest/gtest.h>

// The fixture stores an outer size of 400 x 300.
TEST(Frame, TheLayoutsOuterSizeIsReadWithTheAssumedFrame)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    EXPECT_EQ((std::vector<int>{form->ClientWidth(), form->ClientHeight()}), (std::vector<int>{400 - 8, 300 - 27}));
    EXPECT_EQ((std::vector<int>{form->Width(), form->Height()}), (std::vector<int>{400, 300}));
}

TEST(Frame, AKnownFrameIsTheOneTheOuterSizeCounts)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    FakeForm& window = FakeOf(form->Peer());
    const struct {
        std::optional<TFrameExtents> frame;
        int width, height;
    } cases[] = {
        {std::nullopt, 400, 300},                  // none known: the assumed 4/23/4/4
        {TFrameExtents{1, 20, 3, 5}, 396, 298},    // a window manager's
        {TFrameExtents{}, 392, 273},               // a page draws none
    };
    for (const auto& c : cases) {
        window.frame = c.frame;
        EXPECT_EQ((std::vector<int>{form->Width(), form->Height()}), (std::vector<int>{c.width, c.height}));
        EXPECT_EQ((std::vector<int>{form->ClientWidth(), form->ClientHeight()}), (std::vector<int>{392, 273}));
    }

    // Set in code, an outer size leaves room for the frame that is drawn.
    window.frame = TFrameExtents{1, 20, 3, 5};
    form->SetBounds(10, 20, 500, 400);
    EXPECT_EQ((std::vector<int>{form->ClientWidth(), form->ClientHeight()}), (std::vector<int>{496, 375}));
    EXPECT_EQ((std::vector<int>{form->Width(), form->Height()}), (std::vector<int>{500, 400}));
}
