/*
 * Checks how problems are drawn and displayed: the order of the draws, the range of the digits,
 * the leading-digit rule, the refusal of other bases and the blanking of leading zeros. Scripted
 * sources fix exact digits where a result is compared in full. The seeded random source is used
 * where a property has to hold over thousands of draws.
 */
#include "Scripted.h"

#include "rtl/Random.h"

#include <gtest/gtest.h>

TEST(DrawProblem, StartsAllZero)
{
    const TAdditionExercise exercise;
    EXPECT_EQ(exercise.Base, 0);
    EXPECT_EQ(exercise.FirstAddend, (TDigits{0, 0, 0, 0}));
    EXPECT_EQ(exercise.SecondAddend, (TDigits{0, 0, 0, 0}));
}

TEST(DrawProblem, DrawsUpperThenLowerLeftToRight)
{
    std::vector<int> ranges;
    TAdditionExercise exercise([&ranges](int range) {
        ranges.push_back(range);
        // Returns the running count of calls, 1 to 8. All of these are below 9, so each digit
        // names the draw that produced it.
        return static_cast<int>(ranges.size()) % range;
    });
    exercise.DrawProblem(9, false);
    EXPECT_EQ(exercise.Base, 9);
    EXPECT_EQ(ranges, std::vector<int>(8, 9));
    EXPECT_EQ(exercise.FirstAddend, (TDigits{1, 2, 3, 4}));
    EXPECT_EQ(exercise.SecondAddend, (TDigits{5, 6, 7, 8}));
}

TEST(DrawProblem, EveryDigitLiesBelowTheBase)
{
    SetRandSeed(1);
    TAdditionExercise exercise;
    for (int base = 2; base <= 10; ++base) {
        // One flag for each digit value. A source that kept within range but missed a value, such
        // as the highest digit, would leave a flag unset.
        std::vector<bool> seen(static_cast<std::size_t>(base));
        for (int round = 0; round < 2000; ++round) {
            // Alternates the order rule, so digits are checked with and without the swap.
            exercise.DrawProblem(base, round % 2 == 0);
            for (const TDigits& number : {exercise.FirstAddend, exercise.SecondAddend})
                for (int digit : number) {
                    ASSERT_GE(digit, 0);
                    ASSERT_LT(digit, base) << "base " << base;
                    seen[static_cast<std::size_t>(digit)] = true;
                }
        }
        EXPECT_EQ(seen, std::vector<bool>(static_cast<std::size_t>(base), true)) << "base " << base;
    }
}

TEST(DrawProblem, OrderRuleSwapsOnlyTheLeadingDigits)
{
    // The equal-digits row has larger lower digits after the first, 3000 against 3999, which shows
    // that the rule compares leading digits and not whole numbers.
    const struct {
        const char* name;
        std::vector<int> drawn;
        bool order;
        TDigits first, second;
    } cases[] = {
        {"lower leading digit larger, ordered", {2, 1, 2, 3, 7, 4, 5, 6}, true, {7, 1, 2, 3}, {2, 4, 5, 6}},
        {"lower leading digit larger, unordered", {2, 1, 2, 3, 7, 4, 5, 6}, false, {2, 1, 2, 3}, {7, 4, 5, 6}},
        {"equal leading digits stay", {3, 0, 0, 0, 3, 9, 9, 9}, true, {3, 0, 0, 0}, {3, 9, 9, 9}},
        {"upper already larger", {5, 0, 0, 1, 4, 9, 9, 9}, true, {5, 0, 0, 1}, {4, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAdditionExercise exercise = ExerciseWith(10, c.drawn, c.order);
        EXPECT_EQ(exercise.FirstAddend, c.first);
        EXPECT_EQ(exercise.SecondAddend, c.second);
    }
}

TEST(DrawProblem, OrderedUpperLeadingZeroMeansLowerLeadingZero)
{
    SetRandSeed(3);
    TAdditionExercise exercise;
    for (int round = 0; round < 5000; ++round) {
        // The base runs through 2 to 10 again and again.
        exercise.DrawProblem(2 + round % 9, true);
        ASSERT_GE(exercise.FirstAddend[0], exercise.SecondAddend[0]);
    }
}

TEST(DrawProblemDeathTest, BaseOutsideTwoToTenStopsTheProgram)
{
#if GTEST_HAS_DEATH_TEST
    for (int base : {-1, 0, 1, 11, 36}) {
        // The empty script is enough, since the base is refused before the first draw.
        TAdditionExercise exercise(Scripted({}));
        // The statement runs in a child process, so the loop survives the abort. The expected text
        // is a regular expression, hence the escaped dots.
        EXPECT_DEATH(exercise.DrawProblem(base, true), "base must lie in 2\\.\\.10, not " + std::to_string(base) + "\n")
            << "accepted base " << base;
    }
#else
    GTEST_SKIP() << "this platform cannot run a test in a process of its own";
#endif
}

TEST(ProblemTexts, ZerosBeforeTheFirstNonZeroDigitAreBlank)
{
    // An all-zero number still shows its units: 0000 becomes "", "", "", "0". In the ordered row,
    // 0300 and 1000 are drawn and become 1300 and 0000.
    const struct {
        std::vector<int> drawn;
        bool order;
        TProblemTexts texts;
    } cases[] = {
        {{0, 0, 0, 0, 1, 0, 0, 0}, false, {"", "", "", "0", "1", "0", "0", "0"}},
        {{0, 0, 4, 0, 0, 3, 0, 0}, false, {"", "", "4", "0", "", "3", "0", "0"}},
        {{9, 0, 0, 9, 0, 0, 0, 9}, false, {"9", "0", "0", "9", "", "", "", "9"}},
        // Only position 1 moves; blanking works on the exchanged digits.
        {{0, 3, 0, 0, 1, 0, 0, 0}, true, {"1", "3", "0", "0", "", "", "", "0"}},
        // Without the order rule the upper number may have leading zeros where the lower has none.
        {{0, 0, 4, 1, 3, 0, 0, 2}, false, {"", "", "4", "1", "3", "0", "0", "2"}},
    };
    for (const auto& c : cases) {
        const TAdditionExercise exercise = ExerciseWith(10, c.drawn, c.order);
        EXPECT_EQ(exercise.ProblemTexts(), c.texts);
    }
}
