// The window's handlers: the start, a change of base, and checks of wrong and right answers.
#include "Window.h"

#include "vcl/tests/QtAccess.h"

TEST_F(Window, StartsWithAnOrderedBaseFiveProblemAndEmptyAnswers)
{
    Open({2, 0, 4, 1, 4, 0, 0, 3});
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(form->RadioGroup1->Items()[3], "p\u00e4\u0165kov\u00e1");
    EXPECT_EQ(Exercise().Base, 5);
    // Drawn 2 above 4: the leading digits are exchanged at the start.
    EXPECT_EQ(TextsOf(ProblemBoxes()), (Texts{"4", "0", "4", "1", "2", "0", "0", "3"}));
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"", "", "", "", ""}));
    EXPECT_TRUE(form->RadioGroup1->Focused());
}

TEST_F(Window, AWrongCheckEmptiesExactlyTheWrongBoxesAndKeepsTheProblem)
{
    // 4 3 2 1 + 1 2 3 4 in base 5 = 1 1 1 1 0.
    Open({4, 3, 2, 1, 1, 2, 3, 4});
    const Texts problem = TextsOf(ProblemBoxes());
    TypeAnswer({"1", "7", "", "x", "0"});
    ClickCheck();
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"1", "", "", "0", ""}));
    EXPECT_EQ(TextsOf(ProblemBoxes()), problem);

    // Fixing the emptied boxes and checking again is fully right.
    TypeAnswer({"1", "1", "1", "0", "1"});
    Exercise().SetDigitSource(Scripted({0, 0, 0, 3, 2, 0, 1, 0}));
    ClickCheck();
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"", "", "", "", ""}));
    // The next problem comes without the order rule: leading zeros above, none below.
    EXPECT_EQ(TextsOf(ProblemBoxes()), (Texts{"", "", "", "3", "2", "0", "1", "0"}));
}

TEST_F(Window, ARepeatedCheckWithoutTypingEmptiesOnlyWhatIsStillWrong)
{
    // 0 0 0 1 + 0 0 0 1 in base 5 = 0 0 0 0 2: empty leading boxes are right as 0.
    Open({0, 0, 0, 1, 0, 0, 0, 1});
    TypeAnswer({"", "", "", "3", "1"});
    ClickCheck();
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"0", "0", "0", "", ""}));
    ClickCheck();
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"0", "0", "0", "", "0"}));
    EXPECT_EQ(TextsOf(ProblemBoxes()), (Texts{"", "", "", "1", "", "", "", "1"}));
}

TEST_F(Window, AChangeOfBaseDrawsAnOrderedProblemAndKeepsTheAnswers)
{
    Open({1, 1, 1, 1, 1, 1, 1, 1, /* base 2 */ 0, 1, 1, 0, 1, 0, 0, 1});
    TypeAnswer({"9", "", "3", "x", "1"});
    QTest::mouseClick(QtRadioItem(*form->RadioGroup1, 0), Qt::LeftButton);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Exercise().Base, 2);
    EXPECT_EQ(TextsOf(ProblemBoxes()), (Texts{"1", "1", "1", "0", "", "", "", "1"}));
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"9", "", "3", "x", "1"}));
}

TEST_F(Window, ClickingTheSelectedBaseLeavesTheProblemAlone)
{
    Open({3, 2, 1, 0, 1, 2, 3, 4});  // the script has nothing more to draw
    const Texts problem = TextsOf(ProblemBoxes());
    QTest::mouseClick(QtRadioItem(*form->RadioGroup1, 3), Qt::LeftButton);
    EXPECT_EQ(TextsOf(ProblemBoxes()), problem);
}

TEST_F(Window, EveryDigitShownLiesBelowTheSelectedBase)
{
    Exercise().SetDigitSource(::Random);
    Open();
    for (int item = 0; item < 9; ++item) {
        form->RadioGroup1->SetItemIndex(item);  // raises OnClick, which draws the problem
        for (const std::string& text : TextsOf(ProblemBoxes()))
            if (!text.empty()) {
                ASSERT_EQ(text.size(), 1u);
                EXPECT_LT(text[0] - '0', item + 2) << "base " << item + 2;
            }
    }
}

// A touch keyboard opens at its digits for an answer box, yet letters still go in: the check
// grades any text.
TEST_F(Window, AnswerBoxesPreferDigitsYetTakeAnyText)
{
    Open({4, 3, 2, 1, 1, 2, 3, 4});
    for (TEdit* box : ProblemBoxes())
        EXPECT_EQ(QtWidget(*box)->inputMethodHints(), Qt::ImhNone) << box->Name();
    for (TEdit* box : AnswerBoxes()) {
        EXPECT_TRUE(box->NumericInput()) << box->Name();
        EXPECT_EQ(QtWidget(*box)->inputMethodHints(), Qt::ImhPreferNumbers) << box->Name();
    }
    TypeAnswer({"a", "-1", "x y", "1,5", "Z"});
    EXPECT_EQ(TextsOf(AnswerBoxes()), (Texts{"a", "-1", "x y", "1,5", "Z"}));
}
