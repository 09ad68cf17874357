// A small form of the tests' own, declared the way the program's window is: published fields
// and methods in a table, bound by name from its layout (TestForm.dfm).
#pragma once

#include "vcl/Forms.h"

#include <vector>

class TTestForm : public TForm {
public:
    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit3 = nullptr;
    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    explicit TTestForm(TComponent* Owner);
    static const TPublished<TTestForm> Published;

    // What the handlers saw.
    int creations = 0;
    bool visibleAtCreation = true;
    int itemIndexAtCreation = -1;
    std::string edit1TextAtCreation;
    std::vector<int> radioClicks;  // ItemIndex at each OnClick of the group
    std::vector<TObject*> buttonClicks;  // Sender of each OnClick of the button
};
