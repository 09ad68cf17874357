// The drill's engine: one column-addition problem in a base from 2 to 10, its display texts,
// and the grading of a learner's answer. Knows nothing of windows.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The answer boxes, in the order the engine takes and returns their texts.
enum TAnswerBox { SumDigit1, SumDigit2, SumDigit3, SumDigit4, CarryDigit, AnswerBoxCount };

using TDigits = std::array<int, 4>;  // positions 1..4 at indices 0..3; index 3 is the units
using TAnswerTexts = std::array<std::string, AnswerBoxCount>;
using TProblemTexts = std::array<std::string, 8>;  // upper number positions 1..4, then the lower

struct TCheckResult {
    TAnswerTexts AnswerTexts;  // final box texts: "" for a wrong box, all "" when fully right
    bool AllCorrect = false;
};

class TAdditionExercise {
public:
    // Where the digits of a new problem come from: given a range, a digit in 0..range-1.
    using DigitSource = std::function<int(int range)>;

    TAdditionExercise();  // draws with Random
    explicit TAdditionExercise(DigitSource source);
    void SetDigitSource(DigitSource source);

    // Draws a new problem in base 2..10; with OrderLeadingDigits the upper leading digit is
    // made not smaller than the lower one. The caller passes a base in 2..10: any other stops the
    // program, in every build, with "base must lie in 2..10, not N" on the error output.
    void DrawProblem(int base, bool OrderLeadingDigits);

    // Texts for the eight problem boxes, zeros before the first non-zero digit left blank.
    TProblemTexts ProblemTexts() const;

    // A single digit "0".."9" is kept; any other text becomes "0".
    static std::string NormaliseAnswerText(std::string_view text);

    // Fills SumDigits, ColumnCarries and CarryOut from the problem.
    void AddColumns();

    // Grades the texts of the answer boxes; when all are right, the next problem is drawn in
    // `base` without the leading-digit order.
    TCheckResult CheckAnswer(const TAnswerTexts& texts, int base);

    int Base = 0;
    TDigits FirstAddend{};
    TDigits SecondAddend{};

    std::array<int, AnswerBoxCount> EnteredDigits{};  // normalised answer texts as numbers
    TDigits SumDigits{};
    int CarryOut = 0;
    std::array<int, 4> ColumnCarries{};  // carry out of the units, position 3, 2, then 1
    bool AllCorrect = false;

private:
    DigitSource drawDigit_;
};
