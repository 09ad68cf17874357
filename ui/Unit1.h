// The program's one window: the base selector, the two numbers of the problem, the answer
// boxes and the check button.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <array>

class TAdditionExercise;

class TForm1 : public TForm {
public:
    TRadioGroup* RadioGroup1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit7 = nullptr;
    TEdit* Edit8 = nullptr;
    TEdit* Edit9 = nullptr;
    TEdit* Edit10 = nullptr;
    TEdit* Edit11 = nullptr;
    TEdit* Edit12 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit16 = nullptr;
    TImage* Image1 = nullptr;
    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);

    explicit TForm1(TComponent* Owner) : TForm(Owner) {}
    static const TPublished<TForm1> Published;

    // Refuses a base selector with more items than bases, and names the controls for screen
    // readers once the layout is read.
    void Loaded() override;

private:
    void ShowProblem();
    // The boxes the learner answers in: the sum's four digits, then the carry out.
    std::array<TEdit*, 5> AnswerBoxes() const { return {Edit9, Edit10, Edit11, Edit12, Edit16}; }
};

extern TForm1* Form1;

// The unit's exercise, which the window's handlers drive.
TAdditionExercise& Exercise();
