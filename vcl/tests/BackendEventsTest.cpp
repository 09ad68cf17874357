// The tests' form built and driven over a backend without a toolkit: the keys, focus and edits
// a backend reports go through the layer's own rules, and what those decide reaches the peers.
#include "vcl/tests/FakeBackend.h"
#include "vcl/tests/Layouts.h"

#include <gtest/gtest.h>

class BackendEvents : public testing::Test {
protected:
    void SetUp() override
    {
        form = TestForm();
        ASSERT_TRUE(form);
        form->Show();
    }

    static FakeControl& Peer(const TControl* control) { return FakeOf(control->Peer()); }
    FakeForm& Window() const { return FakeOf(form->Peer()); }

    std::unique_ptr<TTestForm> form;
};

TEST_F(BackendEvents, TheTabChainIsInTabOrderAndTheFirstStopGetsTheFocus)
{
    const std::vector<TControlPeer*> expected = {&form->RadioGroup1->Peer(), &form->Edit1->Peer(),
                                                 &form->Edit2->Peer(), &form->Edit3->Peer(), &form->Button1->Peer()};
    EXPECT_EQ(Window().tabChain, expected);
    EXPECT_EQ(FakeFocus, &Peer(form->RadioGroup1));
    EXPECT_EQ(FakeFocus->focusedItem, 2);  // the selected item is the group's tab stop
}

// The page names its elements by them.
TEST_F(BackendEvents, PeersKnowTheirComponentsNames)
{
    EXPECT_EQ(Window().name, "TestForm1");
    EXPECT_EQ(Peer(form->Edit1).name, "Edit1");
    EXPECT_EQ(Peer(form->RadioGroup1).name, "RadioGroup1");
    form->Button1->SetName("Check");
    EXPECT_EQ(Peer(form->Button1).name, "Check");
}

TEST_F(BackendEvents, KeysAreDecidedByTheControlThatHasThem)
{
    FakeControl& group = Peer(form->RadioGroup1);
    // From item 2 of 4: Down, Down wraps to the first, Up wraps back to the last, Left.
    const struct {
        TKey key;
        int item;
        int selected;
    } arrows[] = {{TKey::Down, 2, 3}, {TKey::Right, 3, 0}, {TKey::Up, 0, 3}, {TKey::Left, 3, 2}};
    for (const auto& arrow : arrows) {
        EXPECT_TRUE(group.events.KeyPressed(arrow.key, arrow.item));
        EXPECT_EQ(form->RadioGroup1->ItemIndex(), arrow.selected);
        EXPECT_EQ(group.selected, arrow.selected);
        EXPECT_EQ(FakeFocus, &group);
        EXPECT_EQ(group.focusedItem, arrow.selected);
    }
    EXPECT_EQ(form->radioClicks, (std::vector<int>{3, 0, 3, 2}));
    EXPECT_FALSE(group.events.KeyPressed(TKey::Enter, 2));
    EXPECT_FALSE(group.events.KeyPressed(TKey::Down, -1));  // a key the frame got from no item

    FakeControl& button = Peer(form->Button1);
    EXPECT_FALSE(button.events.KeyPressed(TKey::Escape, -1));
    EXPECT_FALSE(button.events.KeyPressed(TKey::Space, -1));  // Space comes as a click
    EXPECT_TRUE(form->buttonClicks.empty());
    EXPECT_TRUE(button.events.KeyPressed(TKey::Enter, -1));
    button.events.Clicked();
    EXPECT_EQ(form->buttonClicks, (std::vector<TObject*>{form->Button1, form->Button1}));

    for (TKey key : {TKey::Enter, TKey::Escape, TKey::Up})
        EXPECT_FALSE(Peer(form->Edit2).events.KeyPressed(key, -1));
    EXPECT_TRUE(Window().events.KeyNotTaken(TKey::Escape));  // ends at the form

    EXPECT_EQ(Window().focusCues, 0);
    Window().events.KeyPressedInWindow();
    Window().events.KeyPressedInWindow();
    EXPECT_EQ(Window().focusCues, 1);
}

TEST_F(BackendEvents, ABoxSelectsItsTextOnlyWhenTheKeyboardEntersItAndAReadOnlyOneKeepsItsText)
{
    FakeControl& box = Peer(form->Edit2);
    box.events.FocusEntered(false, -1);
    EXPECT_EQ(box.selectAlls, 0);
    box.events.FocusEntered(true, -1);
    EXPECT_EQ(box.selectAlls, 1);

    FakeControl& readOnly = Peer(form->Edit1);
    readOnly.text = "8";  // as an assistive tool writes to the box
    readOnly.events.TextEdited();
    EXPECT_EQ(form->Edit1->Text(), "7");
    box.text = "8";
    box.events.TextEdited();
    EXPECT_EQ(form->Edit2->Text(), "8");
}
