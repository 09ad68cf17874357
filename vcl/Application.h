// The application object that creates the forms and runs them.
#pragma once

#include "vcl/Component.h"
#include "vcl/Form.h"
#include "vcl/Published.h"

// The application: starts the toolkit, creates the forms and runs the event loop.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}

    // Starts the toolkit. The program takes no command line: the toolkit knows it by the name
    // its registration gives (vcl/ProgramName.h; else by its file's name), which is its windows'
    // class, and by its desktop entry; the toolkit's own texts are in the user's language.
    void Initialize();

    // Creates a form of class F owned by the application and builds it from the resource named
    // after the class in upper case. The first form created is the main form. When the form
    // cannot be built (no resource, a damaged stream, a fault in the layout), the one message
    // goes to stderr and, where there is a screen, to a message box, and the program exits
    // with status 1.
    template <class F>
    void CreateForm(F*& reference)
    {
        Initialize();
        reference = new F(this);
        BuildFromResource(*reference, F::Published);
    }

    // Shows the main form and runs the event loop until it is closed; then the forms are
    // destroyed.
    void Run();

    TForm* MainForm() const { return mainForm_; }

    // What a form that cannot be built makes of the program, above the fault itself.
    static constexpr const char* CannotCreateWindow = "Okno programu sa nedá vytvoriť.";

private:
    void BuildFromResource(TForm& form, const TPublishedTable& published);

    TForm* mainForm_ = nullptr;
};

extern TApplication* const Application;
