// The name the desktop knows the program by: its window class and task bar entry. Without one,
// it is the name of the program's file. A program installed under another file name keeps the
// name it was built with by defining one TProgramName object (keep_program_name in
// vcl/CMakeLists.txt generates it).
#pragma once

class TProgramName {
public:
    explicit TProgramName(const char* name);
};
