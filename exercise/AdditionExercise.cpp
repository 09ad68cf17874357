/*
 * Draws two four-digit numbers in a chosen base, turns them into box texts, and grades typed
 * answers against the sum it works out column by column. Digits come through one replaceable
 * callable, so random and scripted problems take the same path. A problem has to be drawn before
 * grading, because Base starts at 0 and the column sums are compared with it. A fully right answer
 * replaces the problem within the same call.
 */
#include "exercise/AdditionExercise.h"

#include "rtl/Convert.h"
#include "rtl/Random.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int MinBase = 2;
constexpr int MaxBase = 10;

// One number's four box texts: zeros before the first non-zero digit are blank, the units never.
void WriteNumberTexts(const TDigits& digits, std::string* texts)
{
    // Stays 0 until a non-zero digit has been added, so {0, 0, 4, 0} gives "", "", "4", "0".
    int leading = 0;
    for (int position = 0; position < 4; ++position) {
        leading += digits[static_cast<std::size_t>(position)];
        texts[position] = (leading == 0 && position < 3) ? std::string() : IntToStr(digits[static_cast<std::size_t>(position)]);
    }
}

}  // namespace

TAdditionExercise::TAdditionExercise() : drawDigit_(Random) {}

TAdditionExercise::TAdditionExercise(DigitSource source) : drawDigit_(std::move(source)) {}

void TAdditionExercise::SetDigitSource(DigitSource source) { drawDigit_ = std::move(source); }

void TAdditionExercise::DrawProblem(int base, bool OrderLeadingDigits)
{
    if (base < MinBase || base > MaxBase) {
        std::fprintf(stderr, "base must lie in 2..10, not %d\n", base);
        std::abort();
    }
    Base = base;
    for (int& digit : FirstAddend)
        digit = drawDigit_(Base);
    for (int& digit : SecondAddend)
        digit = drawDigit_(Base);
    // Both leading digits are below Base, so exchanging them keeps the two numbers valid.
    if (OrderLeadingDigits && FirstAddend[0] < SecondAddend[0])
        std::swap(FirstAddend[0], SecondAddend[0]);
}

TProblemTexts TAdditionExercise::ProblemTexts() const
{
    TProblemTexts texts;
    WriteNumberTexts(FirstAddend, &texts[0]);
    WriteNumberTexts(SecondAddend, &texts[4]);
    return texts;
}

std::string TAdditionExercise::NormaliseAnswerText(std::string_view text)
{
    const bool singleDigit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
    return singleDigit ? std::string(text) : std::string("0");
}

void TAdditionExercise::AddColumns()
{
    int carry = 0;
    for (int position = 3; position >= 0; --position) {
        const auto i = static_cast<std::size_t>(position);
        const int sum = FirstAddend[i] + SecondAddend[i] + carry;
        // Two digits below Base plus a carry of 1 make at most 2 * Base - 1, so the carry is 0 or
        // 1. In base 5, 4 + 1 + 1 = 6 gives digit 1, carry 1.
        carry = sum >= Base ? 1 : 0;
        SumDigits[i] = sum - carry * Base;
        // Stored in the order of adding: the units' carry lands at index 0, the leading column's
        // at 3.
        ColumnCarries[3 - i] = carry;
    }
    CarryOut = carry;
}

TCheckResult TAdditionExercise::CheckAnswer(const TAnswerTexts& texts, int base)
{
    TCheckResult result;
    for (TAnswerBox box : {CarryDigit, SumDigit1, SumDigit2, SumDigit3, SumDigit4}) {
        result.AnswerTexts[box] = NormaliseAnswerText(texts[box]);
        // A normalised text is one digit, which always converts; value() stops the program if not.
        EnteredDigits[box] = StrToInt(result.AnswerTexts[box]).Value.value();
    }

    AddColumns();

    AllCorrect = true;
    for (TAnswerBox box : {SumDigit1, SumDigit2, SumDigit3, SumDigit4, CarryDigit}) {
        // The sum boxes have enum values 0..3 and index SumDigits directly; CarryDigit is 4, past
        // its end.
        const int rightDigit = box == CarryDigit ? CarryOut : SumDigits[box];
        if (EnteredDigits[box] != rightDigit) {
            AllCorrect = false;
            result.AnswerTexts[box].clear();
        }
    }

    if (AllCorrect) {
        // Replaces the addends and Base, while SumDigits, CarryOut and EnteredDigits still
        // describe the answered problem.
        DrawProblem(base, false);
        for (std::string& text : result.AnswerTexts)
            text.clear();
    }
    result.AllCorrect = AllCorrect;
    return result;
}
