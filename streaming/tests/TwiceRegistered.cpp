// A program with one resource name embedded twice (TESTFORM and TestForm, names that ignore
// case): the registrations stop it before main, so this line is never printed.
#include <cstdio>

int main()
{
    std::puts("main ran");
}
