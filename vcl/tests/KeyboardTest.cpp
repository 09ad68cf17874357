// The keyboard on a shown form: the tab order, the radio group's arrows, Enter, Space and
// Escape on buttons and edit boxes, read-only boxes and the selection on entering a box.
#include "vcl/tests/QtAccess.h"
#include "vcl/tests/Layouts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Gives each test a newly built form, shown and active, with the focus on the group's selected
// item. Tests that count Tabs start from there.
class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        form = TestForm();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use the form
        // without checking it again.
        ASSERT_TRUE(form);
        form->Show();
        // Only an active window has a focus widget, and both Focus() and Press() depend on one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindow(*form)));
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    // Looks up the focus at each call, so a run of presses follows it from control to control.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QWidget* Item(int index) const { return QtRadioItem(*form->RadioGroup1, index); }
    // The cast is unchecked: it holds as long as the backend shows a TEdit as a QLineEdit.
    QLineEdit* Box(const TEdit* edit) const { return static_cast<QLineEdit*>(QtWidget(*edit)); }

    std::unique_ptr<TTestForm> form;
};

TEST_F(Keyboard, TheFirstTabStopHasTheFocusWhenTheWindowFirstBecomesActive)
{
    // The layout stores ItemIndex 2, and the group is entered at its selected item, not at its
    // first.
    EXPECT_EQ(Focus(), Item(2));
    EXPECT_TRUE(form->RadioGroup1->Focused());
}

TEST_F(Keyboard, TabAndShiftTabWalkTheTabOrderAndWrap)
{
    // Read-only Edit1 included; Edit3 was created after Button1 but comes before it.
    const std::vector<QWidget*> order = {Item(2), QtWidget(*form->Edit1), QtWidget(*form->Edit2),
                                         QtWidget(*form->Edit3), QtWidget(*form->Button1)};
    // The modulo closes the circle: with five stops, Tab 5 expects order[0] again. The second loop
    // therefore starts at the group as well, where Shift+Tab 1 expects order[4], the button, and
    // Shift+Tab 5 order[0].
    for (std::size_t step = 1; step <= order.size(); ++step) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focus(), order[step % order.size()]) << "Tab " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focus(), order[(order.size() - step) % order.size()]) << "Shift+Tab " << step;
    }
}

TEST_F(Keyboard, ArrowsMoveTheRadioSelectionWithWrapAndRaiseOnClick)
{
    // Each index follows from the one before, starting at 2 among four items: Down gives 3, the
    // next Down wraps to 0, and Up wraps back to 3. Left acts as Up and Right as Down.
    const struct {
        Qt::Key key;
        int itemIndex;
    } moves[] = {{Qt::Key_Down, 3}, {Qt::Key_Down, 0}, {Qt::Key_Up, 3}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3},
                 {Qt::Key_Right, 0}, {Qt::Key_Left, 3}};
    std::vector<int> expectedClicks;
    for (const auto& move : moves) {
        Press(move.key);
        expectedClicks.push_back(move.itemIndex);
        EXPECT_EQ(form->RadioGroup1->ItemIndex(), move.itemIndex);
        EXPECT_EQ(Focus(), Item(move.itemIndex));
        EXPECT_TRUE(static_cast<QAbstractButton*>(Item(move.itemIndex))->isChecked());
    }
    // One entry for each press: a click raised twice, or not at all, would show here even where
    // the index is right.
    EXPECT_EQ(form->radioClicks, expectedClicks);

    // Only the selected item is a tab stop: Shift+Tab from Edit1 comes back to item 3.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), QtWidget(*form->Edit1));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Item(3));
}

// An assistive tool's named action on a control, as the accessibility bus passes it on.
static void DoAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(action));
    accessible->actionInterface()->doAction(action);
}

TEST_F(Keyboard, OnClickOnEveryChangeOfTheSelectionWhateverMadeIt)
{
    EXPECT_TRUE(form->radioClicks.empty());  // nor from the layout's ItemIndex
    QTest::mouseClick(Item(2), Qt::LeftButton);  // the selected one
    EXPECT_TRUE(form->radioClicks.empty());
    QTest::mouseClick(Item(0), Qt::LeftButton);
    EXPECT_EQ(form->radioClicks, std::vector<int>{0});
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);

    form->RadioGroup1->SetItemIndex(1);  // in code
    // Setting the same index again is no change, so the list below gains a single 1.
    form->RadioGroup1->SetItemIndex(1);
    EXPECT_EQ(form->radioClicks, (std::vector<int>{0, 1}));
    EXPECT_TRUE(static_cast<QAbstractButton*>(Item(1))->isChecked());
    EXPECT_FALSE(static_cast<QAbstractButton*>(Item(0))->isChecked());
    // The items are 0 to 3, so 4 is the first index past the end. A refused index must leave the
    // selection, the click list and the checked button as they were.
    for (int noItem : {4, -2})
        EXPECT_FALSE(form->RadioGroup1->SetItemIndex(noItem)) << noItem;  // no such item
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->radioClicks, (std::vector<int>{0, 1}));
    EXPECT_TRUE(static_cast<QAbstractButton*>(Item(1))->isChecked());

    // A screen reader's or switch access's toggle action on an item.
    DoAction(Item(3), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form->radioClicks, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 3);
    EXPECT_FALSE(static_cast<QAbstractButton*>(Item(1))->isChecked());
    DoAction(Item(3), QAccessibleActionInterface::toggleAction());  // already selected
    EXPECT_EQ(form->radioClicks, (std::vector<int>{0, 1, 3}));
    // The newly selected item is the group's tab stop: Shift+Tab from Edit1 comes back to it.
    form->Edit1->SetFocus();
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Item(3));
}

TEST_F(Keyboard, TheButtonsPressActionRaisesOnClick)
{
    DoAction(QtWidget(*form->Button1), QAccessibleActionInterface::pressAction());
    // Processes events while it waits, for at most 2000 ms, and goes on once the click has been
    // counted.
    QTRY_COMPARE_WITH_TIMEOUT(form->buttonClicks.size(), std::size_t{1}, 2000);  // the press is animated
    EXPECT_EQ(form->buttonClicks, std::vector<TObject*>{form->Button1});
}

TEST_F(Keyboard, EnterAndSpacePressTheFocusedButtonEscapeDoesNot)
{
    form->Button1->SetFocus();
    ASSERT_TRUE(form->Button1->Focused());
    // Key_Return is the main key and Key_Enter the keypad's; with Space that makes three clicks.
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter);
    Press(Qt::Key_Space);
    EXPECT_EQ(form->buttonClicks.size(), 3u);
    Press(Qt::Key_Escape);
    EXPECT_EQ(form->buttonClicks.size(), 3u);
    QTest::mouseClick(QtWidget(*form->Button1), Qt::LeftButton);
    // The mouse adds the fourth click. The expected list is four copies of the button, so the
    // sender of each click is checked too.
    EXPECT_EQ(form->buttonClicks, std::vector<TObject*>(4, form->Button1));
    EXPECT_TRUE(form->Visible());
}

// The button takes no arrows: they walk the tab order as Tab and Shift+Tab do, and a box they
// enter selects its text; in a box they stay.
TEST_F(Keyboard, ArrowsOnTheFocusedButtonMoveTheFocus)
{
    // The box needs some text, or an empty selection could not be told from a missing one.
    form->Edit3->SetText("8");
    form->Button1->SetFocus();
    Press(Qt::Key_Left);
    ASSERT_EQ(Focus(), QtWidget(*form->Edit3));
    EXPECT_EQ(Box(form->Edit3)->selectedText(), "8");
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), QtWidget(*form->Edit3));
    form->Button1->SetFocus();
    // The button is last in the tab order, so Down wraps to the group. It lands on the selected
    // item and leaves ItemIndex at 2: this arrow moves the focus, not the selection.
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), Item(2));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    form->Button1->SetFocus();
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), QtWidget(*form->Edit3));
    EXPECT_TRUE(form->buttonClicks.empty());
}

TEST_F(Keyboard, EnterAndEscapeInAnEditBoxDoNothing)
{
    // One read-only box and one that can be edited. SetText works on both, since ReadOnly refuses
    // the user's typing and not the code's.
    for (TEdit* edit : {form->Edit1, form->Edit2}) {
        edit->SetFocus();
        edit->SetText("4");
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter);
        Press(Qt::Key_Escape);
        EXPECT_TRUE(form->buttonClicks.empty()) << edit->Name();
        EXPECT_TRUE(form->Visible()) << "Escape closed the window";
        EXPECT_TRUE(edit->Focused()) << edit->Name();
        EXPECT_EQ(edit->Text(), "4");
    }
}

TEST_F(Keyboard, ReadOnlyBoxesTakeTheFocusButRefuseTyping)
{
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), QtWidget(*form->Edit1));
    QTest::keyClicks(Focus(), "59");
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Delete);
    EXPECT_EQ(form->Edit1->Text(), "7");

    Press(Qt::Key_Tab);
    // The same keys in the next box do arrive, which shows that it was ReadOnly that stopped them
    // in Edit1.
    QTest::keyClicks(Focus(), "59");
    EXPECT_EQ(form->Edit2->Text(), "59");
}

TEST_F(Keyboard, EnteringABoxWithTheKeyboardSelectsItsText)
{
    form->Edit2->SetText("3");
    form->Edit3->SetText("8");
    // From the group the first Tab reaches Edit1 and the second Edit2.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), QtWidget(*form->Edit2));
    EXPECT_EQ(Box(form->Edit2)->selectedText(), "3");
    QTest::keyClick(Focus(), Qt::Key_4);
    EXPECT_EQ(form->Edit2->Text(), "4");  // the typed digit replaces the one there

    // Goes past Edit3 to the button and then back, so that Edit3 is entered by Shift+Tab this
    // time.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus(), QtWidget(*form->Edit3));
    EXPECT_EQ(Box(form->Edit3)->selectedText(), "8");
}

// Needs no focus and no shown window, so it builds its own form without the fixture. QLineEdit
// cuts text at 32767 characters by default; 100000 would not survive that limit.
TEST(EditBox, HasNoLengthLimit)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    const std::string longText(100000, '7');
    form->Edit2->SetText(longText);
    EXPECT_EQ(form->Edit2->Text(), longText);
}

TEST_F(Keyboard, APastedTextKeepsOnlyWhatComesBeforeItsFirstLineBreak)
{
    // The text goes in at the cursor and what stood behind it stays: "1\n2\n3" pasted at 1 in "ab"
    // gives "a1b". A leading break pastes nothing, and U+2028, the Unicode line separator, counts
    // as a break. The escape takes exactly four hex digits, so the 4 after it is a character of
    // its own.
    const struct {
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
    } rows[] = {
        {"", 0, "1\n", "1"},          {"", 0, "1\r\n2", "1"},     {"", 0, "\n2", ""},
        {"ab", 1, "1\n2\n3", "a1b"},  {"ab", 2, "12", "ab12"},    {"", 0, "3\u20284", "3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pasted);
        form->Edit2->SetText(row.before);
        QLineEdit* box = Box(form->Edit2);
        // Must follow SetText, since setting a QLineEdit's text moves the cursor to the end; the
        // "a1b" row would otherwise give "ab1".
        box->setCursorPosition(row.cursor);
        QApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
        box->paste();
        EXPECT_EQ(form->Edit2->Text(), row.after);
    }
}
