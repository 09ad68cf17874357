/*
 * Checks the adding and grading half of the exercise against problems whose digits are fixed by a
 * script. The tests go from column sums, through the clean-up of typed text, to whole answers that
 * are wrong, right or repeated. A script of eight digits holds one problem, so an unexpected
 * redraw reports a test failure; tests that expect a redraw supply sixteen.
 */
#include "Scripted.h"

#include <gtest/gtest.h>

#include <string>

TEST(AddColumns, ColumnSumsAndCarries)
{
    // The drawn digits are the upper number, then the lower. In the base 7 row, 0606 + 0051 starts
    // with 6 + 1 = 7, digit 0 carry 1; the next column is 0 + 5 + 1 = 6, which stays below the
    // base, so the carry stops there. The base 3 row carries out of the leading column alone.
    const struct {
        int base;
        std::vector<int> drawn;
        TDigits sum;
        std::array<int, 4> carries;  // out of the units, position 3, 2, 1
        int carryOut;
    } cases[] = {
        {5, {4, 3, 2, 1, 1, 2, 3, 4}, {1, 1, 1, 0}, {1, 1, 1, 1}, 1},
        {10, {9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 8}, {1, 1, 1, 1}, 1},
        {2, {1, 1, 1, 1, 0, 0, 0, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, 1},
        {10, {1, 2, 3, 4, 4, 3, 2, 1}, {5, 5, 5, 5}, {0, 0, 0, 0}, 0},
        {7, {0, 6, 0, 6, 0, 0, 5, 1}, {0, 6, 6, 0}, {1, 0, 0, 0}, 0},
        {3, {2, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, 1},
        {4, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        TAdditionExercise exercise = ExerciseWith(c.base, c.drawn);
        exercise.AddColumns();
        EXPECT_EQ(exercise.SumDigits, c.sum) << "base " << c.base;
        EXPECT_EQ(exercise.ColumnCarries, c.carries) << "base " << c.base;
        EXPECT_EQ(exercise.CarryOut, c.carryOut) << "base " << c.base;
    }
}

TEST(NormaliseAnswerText, OnlyASingleDecimalDigitSurvives)
{
    for (const char* digit : {"0", "1", "5", "9"})
        EXPECT_EQ(TAdditionExercise::NormaliseAnswerText(digit), digit);
    // The entries fail on length or on the character itself. The explicit length 2 keeps the zero
    // byte after the 5, which a plain C string would lose, so this text counts as two characters.
    for (const std::string& other : std::vector<std::string>{"", " ", "10", "01", "05", " 5", "5 ", "+5", "-1", "a", "\xc4\x8d", "\xd9\xa3",
                              std::string("5\0", 2), std::string(100000, '7')})
        EXPECT_EQ(TAdditionExercise::NormaliseAnswerText(other), "0") << other.substr(0, 8);
}

// Answer texts in the engine's order: sum positions 1..4, then the carry-out digit.
static TAnswerTexts Answer(std::string d1, std::string d2, std::string d3, std::string d4, std::string carry)
{
    return {std::move(d1), std::move(d2), std::move(d3), std::move(d4), std::move(carry)};
}

TEST(CheckAnswer, GradesEachBoxAndKeepsTheProblemWhenAnyIsWrong)
{
    // The shown texts hold the normalised digit for a right box and "" for a wrong one. In base 2,
    // 1111 + 0001 gives 0000 carry 1: "x", "" and "00" all become "0" and are right, while the
    // typed carry 0 is wrong. In the base 5 row, 7 passes normalising and fails in the comparison
    // with 1.
    const struct {
        const char* name;
        int base;
        std::vector<int> drawn;
        TAnswerTexts entered;
        TAnswerTexts shown;
    } cases[] = {
        {"carry-out wrong only", 10, {1, 2, 3, 4, 4, 3, 2, 1}, Answer("5", "5", "5", "5", "1"), Answer("5", "5", "5", "5", "")},
        {"empty carry counts as 0", 10, {1, 2, 3, 4, 4, 3, 2, 1}, Answer("6", "5", "5", "5", ""), Answer("", "5", "5", "5", "0")},
        {"digit valid in decimal, not in base", 5, {4, 3, 2, 1, 1, 2, 3, 4}, Answer("7", "1", "1", "0", "1"), Answer("", "1", "1", "0", "1")},
        {"blank or sign or leading zero becomes 0", 10, {1, 2, 3, 4, 4, 3, 2, 1}, Answer(" 5", "5 ", "+5", "05", ""), Answer("", "", "", "", "0")},
        {"normalised 0 is right where the digit is 0", 2, {1, 1, 1, 1, 0, 0, 0, 1}, Answer("x", "", "00", "0", "0"), Answer("0", "0", "0", "0", "")},
        {"10 in carry box when the carry is 1", 10, {9, 9, 9, 9, 9, 9, 9, 9}, Answer("9", "9", "9", "8", "10"), Answer("9", "9", "9", "8", "")},
        {"everything wrong", 10, {1, 2, 3, 4, 4, 3, 2, 1}, Answer("1", "2", "3", "4", "5"), Answer("", "", "", "", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAdditionExercise exercise = ExerciseWith(c.base, c.drawn);
        // Copied before the check, so that a redraw or a change to the addends would show up
        // below.
        const TDigits first = exercise.FirstAddend, second = exercise.SecondAddend;
        const TCheckResult result = exercise.CheckAnswer(c.entered, c.base);
        EXPECT_FALSE(result.AllCorrect);
        EXPECT_FALSE(exercise.AllCorrect);
        EXPECT_EQ(result.AnswerTexts, c.shown);
        EXPECT_EQ(exercise.FirstAddend, first);
        EXPECT_EQ(exercise.SecondAddend, second);
    }
}

TEST(CheckAnswer, FullyRightEmptiesAllBoxesAndDrawsWithoutTheOrderRule)
{
    // The order rule swaps the first problem's leading digits, 1 and 4, which leaves the column
    // sum at 5. The right answer is therefore 5555 with carry 0, and a carry typed as "", "0" or
    // "10" normalises to that 0.
    const struct {
        const char* name;
        int base;
        TAnswerTexts entered;
    } cases[] = {
        {"all typed", 10, Answer("5", "5", "5", "5", "0")},
        {"carry left empty", 10, Answer("5", "5", "5", "5", "")},
        {"carry as 10 is 0", 10, Answer("5", "5", "5", "5", "10")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The next problem's lower leading digit is larger: it must stay below.
        TAdditionExercise exercise = ExerciseWith(c.base, {1, 2, 3, 4, 4, 3, 2, 1, 2, 0, 0, 0, 7, 0, 0, 0}, true);
        const TCheckResult result = exercise.CheckAnswer(c.entered, c.base);
        EXPECT_TRUE(result.AllCorrect);
        EXPECT_EQ(result.AnswerTexts, Answer("", "", "", "", ""));
        EXPECT_EQ(exercise.FirstAddend, (TDigits{2, 0, 0, 0}));
        EXPECT_EQ(exercise.SecondAddend, (TDigits{7, 0, 0, 0}));
    }
}

TEST(CheckAnswer, ZeroPlusZeroWithEmptyBoxesIsRight)
{
    // Eight zeros make the first problem; the fives are the next one, drawn when the empty boxes
    // grade as right.
    TAdditionExercise exercise = ExerciseWith(6, {0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_TRUE(exercise.CheckAnswer(Answer("", "", "", "", ""), 6).AllCorrect);
    EXPECT_EQ(exercise.FirstAddend, (TDigits{5, 5, 5, 5}));
    EXPECT_EQ(exercise.Base, 6);
}

TEST(CheckAnswer, RepeatedCheckWithoutTyping)
{
    // A wrong carry of 1 where the carry is 0: emptied, then read as 0 and right.
    TAdditionExercise carry = ExerciseWith(10, {1, 2, 3, 4, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    TCheckResult result = carry.CheckAnswer(Answer("5", "5", "5", "5", "1"), 10);
    ASSERT_EQ(result.AnswerTexts, Answer("5", "5", "5", "5", ""));
    // The returned texts go back in unchanged, as if the learner pressed check twice. The emptied
    // carry now reads as 0, the right value, so the problem is replaced.
    result = carry.CheckAnswer(result.AnswerTexts, 10);
    EXPECT_TRUE(result.AllCorrect);
    EXPECT_EQ(carry.FirstAddend, (TDigits{1, 1, 1, 1}));

    // A wrong leading digit whose right value is not 0 is emptied again and again.
    TAdditionExercise digit = ExerciseWith(10, {1, 2, 3, 4, 4, 3, 2, 1});
    result = digit.CheckAnswer(Answer("6", "5", "5", "5", ""), 10);
    for (int again = 0; again < 3; ++again) {
        // The empty leading box reads as 0, but 1 + 4 is 5, so it is emptied once more. The carry
        // shows "0" because its empty text was normalised and found right.
        EXPECT_EQ(result.AnswerTexts, Answer("", "5", "5", "5", "0"));
        EXPECT_FALSE(result.AllCorrect);
        result = digit.CheckAnswer(result.AnswerTexts, 10);
    }
    EXPECT_EQ(digit.FirstAddend, (TDigits{1, 2, 3, 4}));
}

TEST(CheckAnswer, AnyTextIsGradedWithoutFailure)
{
    const std::string hostile[] = {
        "", " ", "\t", "-", "+", "05", "10", "-0", "x", "\xc3\xa4", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
        "\xff\xfe", std::string(1, '\0'), std::string(100000, '9'), std::string(100000, '\xc4'),
    };
    // 9999 + 9999 is 9998 with carry 1. No right digit is 0, so a text that normalises to "0" is
    // wrong in all five boxes, and one exercise serves the whole loop without a redraw.
    TAdditionExercise exercise = ExerciseWith(10, {9, 9, 9, 9, 9, 9, 9, 9});
    for (const std::string& text : hostile) {
        const TCheckResult result = exercise.CheckAnswer(Answer(text, text, text, text, text), 10);
        EXPECT_EQ(result.AnswerTexts, Answer("", "", "", "", "")) << text.substr(0, 8);
        // Shows that the texts were read as 0, not just that they were marked wrong.
        EXPECT_EQ(exercise.EnteredDigits, (std::array<int, 5>{0, 0, 0, 0, 0}));
    }
}
