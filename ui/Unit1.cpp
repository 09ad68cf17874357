/*
 * Connects the window to the one TheExercise object: handlers pass it the chosen base and the
 * typed answers, then copy its texts back into the boxes. The form keeps no copy of the problem,
 * so ShowProblem must run after each change that should be seen.
 */
#include "ui/Unit1.h"

#include "exercise/AdditionExercise.h"
#include "rtl/Random.h"
#include "ui/AccessibleNames.h"

#include <string>

TForm1* Form1 = nullptr;

static TAdditionExercise TheExercise;

TAdditionExercise& Exercise() { return TheExercise; }

const TPublished<TForm1> TForm1::Published{"TForm1", {
    {"RadioGroup1", &TForm1::RadioGroup1},
    {"Edit1", &TForm1::Edit1},
    {"Edit2", &TForm1::Edit2},
    {"Edit3", &TForm1::Edit3},
    {"Edit4", &TForm1::Edit4},
    {"Edit5", &TForm1::Edit5},
    {"Edit6", &TForm1::Edit6},
    {"Edit7", &TForm1::Edit7},
    {"Edit8", &TForm1::Edit8},
    {"Edit9", &TForm1::Edit9},
    {"Edit10", &TForm1::Edit10},
    {"Edit11", &TForm1::Edit11},
    {"Edit12", &TForm1::Edit12},
    {"Label1", &TForm1::Label1},
    {"Label2", &TForm1::Label2},
    {"Button1", &TForm1::Button1},
    {"Label3", &TForm1::Label3},
    {"Edit16", &TForm1::Edit16},
    {"Image1", &TForm1::Image1},
    {"FormCreate", &TForm1::FormCreate},
    {"Button1Click", &TForm1::Button1Click},
    {"RadioGroup1Click", &TForm1::RadioGroup1Click},
}};

void TForm1::Loaded()
{
    // Item index plus 2 is the base, so nine items reach 8 + 2 = 10 and a tenth would ask for base
    // 11. A refused layout returns before any control is named.
    TForm::Loaded();
    // The items stand for the bases 2 to 10.
    if (RadioGroup1->Items().size() > 9)
        return RefuseLayout("RadioGroup1.Items.Strings: more than 9 items, but the bases end at 10");
    for (TControl* control : Controls())
        if (const std::string_view name = AccessibleNameOf(control->Name()); !name.empty())
            control->SetAccessibleName(std::string(name));
    // Answers are digits, so touch devices offer their digits first; any text is still graded.
    for (TEdit* box : AnswerBoxes())
        box->SetNumericInput(true);
}

// Shows the problem in the eight problem boxes, zeros before the first non-zero digit blank.
void TForm1::ShowProblem()
{
    // The order must match ProblemTexts: the upper number's four columns, then the lower's. The
    // loop is bounded by texts, which must not outgrow these eight boxes.
    TEdit* const boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    const TProblemTexts texts = TheExercise.ProblemTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes[i]->SetText(texts[i]);
}

void TForm1::FormCreate(TObject*)
{
    Randomize();
    TheExercise.DrawProblem(RadioGroup1->ItemIndex() + 2, true);
    ShowProblem();
}

void TForm1::RadioGroup1Click(TObject*)
{
    // Only the problem boxes are rewritten; the answer boxes keep their text.
    TheExercise.DrawProblem(RadioGroup1->ItemIndex() + 2, true);
    ShowProblem();
}

void TForm1::Button1Click(TObject*)
{
    // Index i means the same box on the way in and out: 0 to 3 are the sum's digits, 4 is the
    // carry.
    const auto answerBoxes = AnswerBoxes();
    TAnswerTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = answerBoxes[i]->Text();

    const TCheckResult result = TheExercise.CheckAnswer(texts, RadioGroup1->ItemIndex() + 2);

    for (std::size_t i = 0; i < texts.size(); ++i)
        answerBoxes[i]->SetText(result.AnswerTexts[i]);
    // ShowProblem asks TheExercise again, so the boxes show the problem as CheckAnswer left it.
    if (result.AllCorrect)
        ShowProblem();
}
