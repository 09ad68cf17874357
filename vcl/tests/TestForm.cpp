// The tests' form: handlers that record what they saw.
#include "vcl/tests/TestForm.h"

// Ties the names used in a layout to the form's fields and handlers, and has the handlers record
// what they find so that tests can check it later. A layout name that the table lacks stops the
// build with an error.
const TPublished<TTestForm> TTestForm::Published{"TTestForm", {
    {"Label1", &TTestForm::Label1},
    {"Image1", &TTestForm::Image1},
    {"RadioGroup1", &TTestForm::RadioGroup1},
    {"Edit1", &TTestForm::Edit1},
    {"Edit2", &TTestForm::Edit2},
    {"Button1", &TTestForm::Button1},
    {"Edit3", &TTestForm::Edit3},
    {"FormCreate", &TTestForm::FormCreate},
    {"Button1Click", &TTestForm::Button1Click},
    {"RadioGroup1Click", &TTestForm::RadioGroup1Click},
}};

TTestForm::TTestForm(TComponent* Owner) : TForm(Owner) {}

void TTestForm::FormCreate(TObject*)
{
    ++creations;
    visibleAtCreation = Visible();
    // The pointer is used unchecked, so the fields must be bound before OnCreate runs.
    itemIndexAtCreation = RadioGroup1->ItemIndex();
    edit1TextAtCreation = Edit1->Text();
}

void TTestForm::Button1Click(TObject* Sender)
{
    buttonClicks.push_back(Sender);
}

void TTestForm::RadioGroup1Click(TObject*)
{
    radioClicks.push_back(RadioGroup1->ItemIndex());
}
