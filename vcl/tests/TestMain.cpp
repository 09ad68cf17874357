// Runs the component layer's tests on Qt's offscreen platform, so that they need no display.
#include <gtest/gtest.h>

#include <cstdlib>

// Under LeakSanitizer: the font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
