// The program's entry: create the window from its stored layout and run it until it is closed.
#include "ui/Unit1.h"

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
}
