// The keyboard on the window: tab order, the base selector's arrows, and which keys check.
#include "Window.h"

// Drives the open window with key presses and mouse clicks and compares focus, selected base and
// box texts after each. Every test first opens the window on scripted digits, so the problem and
// its right sum are known beforehand. Steps build on one another: a key acts on whatever has the
// focus, and an arrow moves on from the item the previous one selected.
TEST_F(Window, TabWalksSelectorProblemAnswersButtonThenCarryBox)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    std::vector<QWidget*> order = {QtRadioItem(*form->RadioGroup1, 3)};
    for (TEdit* box : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6, form->Edit7,
                       form->Edit8, form->Edit9, form->Edit10, form->Edit11, form->Edit12})
        order.push_back(QtWidget(*box));
    order.push_back(QtWidget(*form->Button1));
    order.push_back(QtWidget(*form->Edit16));

    ASSERT_EQ(Focus(), order[0]);
    // The modulo closes the ring: with 15 stops, the fifteenth Tab must land on order[0] again,
    // where the Shift+Tab walk then starts.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focus(), order[step % order.size()]) << "Tab " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focus(), order[(order.size() - step) % order.size()]) << "Shift+Tab " << step;
    }
}

TEST_F(Window, ArrowsOnTheSelectorWrapAndDrawAProblemEachMove)
{
    // Each move draws eight digits; all ones are valid in every base.
    Open(std::vector<int>(8 * 8, 1));
    // The moves are cumulative, starting from item 3. The last two cross the ends: Left from 0
    // gives 8, and Right from 8 gives 0.
    const struct {
        Qt::Key key;
        int itemIndex;
    } moves[] = {{Qt::Key_Down, 4}, {Qt::Key_Up, 3}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 0},
                 {Qt::Key_Left, 8}, {Qt::Key_Right, 0}};
    for (const auto& move : moves) {
        // A new problem of ones looks like the old one, so the box is emptied first to make the
        // redraw visible.
        form->Edit4->SetText("");
        Press(move.key);
        EXPECT_EQ(form->RadioGroup1->ItemIndex(), move.itemIndex);
        EXPECT_EQ(Exercise().Base, move.itemIndex + 2);
        EXPECT_EQ(form->Edit4->Text(), "1") << "no problem drawn";
    }
}

TEST_F(Window, TypingIntoProblemBoxesChangesNothing)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    const Texts problem = TextsOf(ProblemBoxes());
    for (TEdit* box : ProblemBoxes()) {
        QTest::mouseClick(QtWidget(*box), Qt::LeftButton);
        QTest::keyClicks(QtWidget(*box), "97");
        QTest::keyClick(QtWidget(*box), Qt::Key_Backspace);
        QTest::keyClick(QtWidget(*box), Qt::Key_Delete);
    }
    EXPECT_EQ(TextsOf(ProblemBoxes()), problem);
}

TEST_F(Window, OnlyTheButtonChecksAndOnlyWithEnterOrSpace)
{
    // 1 2 3 4 + 1 2 3 4 in base 5 = 3 0 2 3, no carry out.
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    TypeAnswer({"", "4", "1", "3", "9"});
    const Texts typed = {"", "4", "1", "3", "9"};
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        Press(key);  // the focus is in the carry box
        EXPECT_EQ(TextsOf(AnswerBoxes()), typed);
        EXPECT_TRUE(QtWindow(*form)->isVisible());
    }
    form->Button1->SetFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(TextsOf(AnswerBoxes()), typed);

    const struct {
        Qt::Key key;
        Texts shown;
    } presses[] = {
        {Qt::Key_Return, {"", "", "", "3", ""}},
        {Qt::Key_Space, {"", "", "", "3", ""}},
    };
    for (const auto& press : presses) {
        // Each check empties the wrong boxes, so the answer is typed afresh before the next key.
        TypeAnswer(typed);
        form->Button1->SetFocus();
        Press(press.key);
        EXPECT_EQ(TextsOf(AnswerBoxes()), press.shown);
    }
}
