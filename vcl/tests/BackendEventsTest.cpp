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

TEST_F(BackendEvents, TheFirstTabStopGetsTheFocus)
{
    EXPECT_EQ(FakeFocus, &Peer(form->RadioGroup1));
    EXPECT_EQ(FakeFocus->focusedItem, 2);  // the selected item is the group's tab stop
}

// Tab and Shift+Tab, from whichever control has the focus or from none, walk the controls in
// TabOrder (creation order among equal ones: Edit3 was created after Button1), wrap at both
// ends, and a box the keyboard enters selects its text.
TEST_F(BackendEvents, TabAndShiftTabWalkTheTabOrderAndWrap)
{
    const std::vector<const TControl*> order = {form->RadioGroup1, form->Edit1, form->Edit2, form->Edit3,
                                                form->Button1};
    for (std::size_t step = 1; step <= order.size(); ++step) {
        EXPECT_EQ(FakeFocus->events.KeyPressed(TKey::Tab, FakeFocus->focusedItem), TKeyAnswer::Done);
        EXPECT_EQ(FakeFocus, &Peer(order[step % order.size()])) << "Tab " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        EXPECT_EQ(FakeFocus->events.KeyPressed(TKey::BackTab, FakeFocus->focusedItem), TKeyAnswer::Done);
        EXPECT_EQ(FakeFocus, &Peer(order[(order.size() - step) % order.size()])) << "Shift+Tab " << step;
    }
    EXPECT_EQ(Peer(form->Edit2).selectAlls, 2);
    EXPECT_EQ(Peer(form->Edit3).selectAlls, 2);

    FakeFocus = nullptr;  // as when a click beside the controls takes the focus from them
    EXPECT_EQ(Window().events.KeyNotTaken(TKey::Tab), TKeyAnswer::Done);
    EXPECT_EQ(FakeFocus, &Peer(form->RadioGroup1));
    FakeFocus = nullptr;
    EXPECT_EQ(Window().events.KeyNotTaken(TKey::BackTab), TKeyAnswer::Done);
    EXPECT_EQ(FakeFocus, &Peer(form->Button1));

    form->Edit2->SetFocus();  // the program's own move selects nothing
    EXPECT_EQ(Peer(form->Edit2).selectAlls, 2);
}

// A group without items takes no focus, and Tab passes over it.
TEST_F(BackendEvents, TabPassesOverAControlThatTakesNoFocus)
{
    form->Edit1->SetFocus();
    form->RadioGroup1->SetItems({});
    FakeFocus->events.KeyPressed(TKey::BackTab, -1);
    EXPECT_EQ(FakeFocus, &Peer(form->Button1));
    FakeFocus->events.KeyPressed(TKey::Tab, -1);
    EXPECT_EQ(FakeFocus, &Peer(form->Edit1));
}

// What each key does on each kind of control, and what it leaves to the toolkit: the rows are
// the focused control, the key, the answer, and where the focus is then.
TEST_F(BackendEvents, EachKeyIsDecidedOnceForEveryControl)
{
    TEdit* box = form->Edit2;
    TButton* button = form->Button1;
    const struct {
        TWinControl* focused;
        TKey key;
        TKeyAnswer answer;
        TWinControl* focusThen;
    } rows[] = {
        // A box uses typing and the cursor keys on its line; the rest do nothing there, the
        // arrows included: they never move the focus out of a box.
        {box, TKey::Other, TKeyAnswer::Toolkit, box},       {box, TKey::Space, TKeyAnswer::Toolkit, box},
        {box, TKey::Left, TKeyAnswer::Toolkit, box},        {box, TKey::Right, TKeyAnswer::Toolkit, box},
        {box, TKey::Home, TKeyAnswer::Toolkit, box},        {box, TKey::End, TKeyAnswer::Toolkit, box},
        {box, TKey::Up, TKeyAnswer::Done, box},             {box, TKey::Down, TKeyAnswer::Done, box},
        {box, TKey::PageUp, TKeyAnswer::Done, box},         {box, TKey::PageDown, TKeyAnswer::Done, box},
        {box, TKey::Enter, TKeyAnswer::Done, box},          {box, TKey::Escape, TKeyAnswer::Done, box},
        // A button's Space is the toolkit's click; the arrows move the focus to the previous
        // and the next tab stop, wrapping.
        {button, TKey::Space, TKeyAnswer::Toolkit, button}, {button, TKey::Other, TKeyAnswer::Toolkit, button},
        {button, TKey::Escape, TKeyAnswer::Done, button},   {button, TKey::PageDown, TKeyAnswer::Done, button},
        {button, TKey::End, TKeyAnswer::Done, button},      {button, TKey::Home, TKeyAnswer::Done, button},
        {button, TKey::Left, TKeyAnswer::Done, form->Edit3}, {button, TKey::Up, TKeyAnswer::Done, form->Edit3},
        {button, TKey::Right, TKeyAnswer::Done, form->RadioGroup1},
        {button, TKey::Down, TKeyAnswer::Done, form->RadioGroup1},
        // An item uses Space (it checks it); the keys that would scroll end at the group.
        {form->RadioGroup1, TKey::Space, TKeyAnswer::Toolkit, form->RadioGroup1},
        {form->RadioGroup1, TKey::Home, TKeyAnswer::Done, form->RadioGroup1},
        {form->RadioGroup1, TKey::PageDown, TKeyAnswer::Done, form->RadioGroup1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.focused->Name() + ", key " + std::to_string(static_cast<int>(row.key)));
        row.focused->SetFocus();
        FakeControl& focused = Peer(row.focused);
        EXPECT_EQ(focused.events.KeyPressed(row.key, focused.focusedItem), row.answer);
        EXPECT_EQ(FakeFocus, &Peer(row.focusThen));
    }
    EXPECT_TRUE(form->buttonClicks.empty());
    EXPECT_TRUE(form->radioClicks.empty());
    EXPECT_EQ(Peer(form->Edit3).selectAlls, 2);  // entered by the keyboard, from the button

    // With no control focused, the keys the layer names end at the form; any other passes on.
    FakeFocus = nullptr;
    for (TKey key : {TKey::Space, TKey::PageDown, TKey::End, TKey::Down, TKey::Right, TKey::Enter, TKey::Escape})
        EXPECT_EQ(Window().events.KeyNotTaken(key), TKeyAnswer::Done) << static_cast<int>(key);
    EXPECT_EQ(FakeFocus, nullptr);
    EXPECT_EQ(Window().events.KeyNotTaken(TKey::Other), TKeyAnswer::Toolkit);
}

// A text about to go into a box: the box never holds a line break, so a first one is in what was
// just inserted, and from it to the cursor is dropped.
TEST_F(BackendEvents, ABoxKeepsOnlyTheFirstLineOfAnInsertion)
{
    const struct {
        std::u16string text;  // as the box would hold it
        int cursor;           // just after the insertion
        std::u16string kept;
        int cursorThen;
    } rows[] = {
        {u"1\n", 2, u"1", 1},           {u"1\r\n2", 4, u"1", 1},     {u"\n2", 2, u"", 0},
        {u"a1\n2\n3b", 6, u"a1b", 2},  {u"3\u20284", 3, u"3", 1},   {u"a12\r\u2029b", 5, u"a12b", 3},
    };
    FakeControl& box = Peer(form->Edit2);
    for (const auto& row : rows) {
        std::u16string text = row.text;
        int cursor = row.cursor;
        EXPECT_TRUE(box.events.TextChanging(text, cursor));
        EXPECT_TRUE(text == row.kept) << "kept " << text.size() << " units";
        EXPECT_EQ(cursor, row.cursorThen);
    }
    std::u16string oneLine = u"ab12";
    int cursor = 4;
    EXPECT_FALSE(box.events.TextChanging(oneLine, cursor));  // the toolkit inserts it as it is
    EXPECT_TRUE(oneLine == u"ab12");
    EXPECT_FALSE(Peer(form->Button1).events.TextChanging(oneLine, cursor));
}

// A paste replaces the box's selection, cut to the text; the box then takes the first line of
// the result with the cursor after what stayed of the insertion, and inserts one line itself.
TEST_F(BackendEvents, APasteReplacesTheSelectionAndKeepsTheFirstLine)
{
    const struct {
        std::u16string text;
        int selectionStart, selectionEnd;
        std::u16string inserted;
        std::u16string kept;
        int cursor;
    } rows[] = {
        {u"ab", 1, 1, u"1\n2", u"a1b", 2},                                // at the cursor
        {u"abcd", 1, 3, u"12\n3", u"a12d", 3},                            // over a selection
        {u"abcd", 3, 1, u"\n", u"abcd", 3},                               // ending before it starts: empty
        {u"ab", 5, 9, u"7\r\n8", u"ab7", 3},                              // beyond the text: at its end
        {u"ab", -4, 1, u"\u20289", u"b", 0},                              // before it: from its start
        {u"\U0001F600x", 2, 3, u"\u00e9\n", u"\U0001F600\u00e9", 3},      // code units, not letters
    };
    FakeControl& box = Peer(form->Edit2);
    for (const auto& row : rows) {
        const auto edit = box.events.Inserting(row.text, row.selectionStart, row.selectionEnd, row.inserted);
        ASSERT_TRUE(edit) << row.selectionStart << " " << row.selectionEnd;
        EXPECT_TRUE(edit->text == row.kept) << "kept " << edit->text.size() << " units";
        EXPECT_EQ(edit->cursor, row.cursor);
    }
    EXPECT_FALSE(box.events.Inserting(u"abcd", 1, 3, u"12"));  // one line: the box inserts it itself
    EXPECT_FALSE(Peer(form->Button1).events.Inserting(u"", 0, 0, u"1\n2"));
}

// A negative height is the size, 0 the default, a positive one the line's height in the face's
// proportions (1.25 here); a face without a measure keeps the height.
TEST(Fonts, TheSizeAFontIsDrawnAtFollowsItsHeight)
{
    const struct {
        int height;
        const char* face;
        int pixels;
    } rows[] = {{-23, "MS Sans Serif", 23}, {-1, "MS Sans Serif", 1}, {0, "MS Sans Serif", 11},
                {15, "MS Sans Serif", 12},  {1, "MS Sans Serif", 1},   {14, "Unknown", 14}};
    for (const auto& row : rows) {
        TFont font;
        font.Name = row.face;
        font.Height = row.height;
        EXPECT_EQ(FontPixelSize(font), row.pixels) << row.height << " " << row.face;
    }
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
        EXPECT_EQ(group.events.KeyPressed(arrow.key, arrow.item), TKeyAnswer::Done);
        EXPECT_EQ(form->RadioGroup1->ItemIndex(), arrow.selected);
        EXPECT_EQ(group.selected, arrow.selected);
        EXPECT_EQ(FakeFocus, &group);
        EXPECT_EQ(group.focusedItem, arrow.selected);
    }
    EXPECT_EQ(form->radioClicks, (std::vector<int>{3, 0, 3, 2}));
    EXPECT_EQ(group.events.KeyPressed(TKey::Enter, 2), TKeyAnswer::Done);  // ends at the form
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(group.events.KeyPressed(TKey::Down, -1), TKeyAnswer::Done);  // a key the frame got from no item
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);

    FakeControl& button = Peer(form->Button1);
    EXPECT_EQ(button.events.KeyPressed(TKey::Escape, -1), TKeyAnswer::Done);
    EXPECT_EQ(button.events.KeyPressed(TKey::Space, -1), TKeyAnswer::Toolkit);  // Space comes as a click
    EXPECT_TRUE(form->buttonClicks.empty());
    EXPECT_EQ(button.events.KeyPressed(TKey::Enter, -1), TKeyAnswer::Done);
    button.events.Clicked();
    EXPECT_EQ(form->buttonClicks, (std::vector<TObject*>{form->Button1, form->Button1}));

    EXPECT_EQ(Window().focusCues, 0);
    Window().events.KeyPressedInWindow();
    Window().events.KeyPressedInWindow();
    EXPECT_EQ(Window().focusCues, 1);
}

TEST_F(BackendEvents, AReadOnlyBoxKeepsItsText)
{
    FakeControl& readOnly = Peer(form->Edit1);
    readOnly.text = "8";  // as an assistive tool writes to the box
    readOnly.events.TextEdited();
    EXPECT_EQ(form->Edit1->Text(), "7");
    FakeControl& box = Peer(form->Edit2);
    box.text = "8";
    box.events.TextEdited();
    EXPECT_EQ(form->Edit2->Text(), "8");
}
