// Who the program is to the desktop: the name it is known by, which is its windows' class and
// task bar entry (empty: the name of the program's file), and the id of its desktop entry, which
// desktops link its windows to and its icon is installed under (empty: none). A program makes
// one registration before the toolkit starts, so that a program installed under another file
// name keeps the name it was built with (register_program in vcl/CMakeLists.txt generates it);
// every backend reads it when it starts.
#pragma once

#include <string>

struct TProgramIdentity {
    std::string Name;
    std::string DesktopEntryId;
};

// The registration, as an object defined before main.
class TProgramRegistration {
public:
    explicit TProgramRegistration(TProgramIdentity identity);
};

// The program's registered identity; empty fields without a registration.
const TProgramIdentity& ProgramIdentity();
