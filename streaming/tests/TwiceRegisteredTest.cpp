// A resource name registered twice: the program twice_registered (TwiceRegistered.cpp) is built
// with one name in two spellings, and must stop before its main.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace streaming::test {
namespace {

// A name registered twice is a build mistake: the program stops before main with one line and
// exit status 1, whichever registration comes second.
TEST(Resources, ANameRegisteredTwiceStopsTheProgramBeforeMain)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("resource_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = "'" TWICE_REGISTERED "' >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    const std::string output = ReadFile((dir / "stdout").string());
    const std::string errors = ReadFile((dir / "stderr").string());
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // the shell reports an abort as 134
    EXPECT_EQ(output, "");
    EXPECT_TRUE(errors == "resource TESTFORM registered twice\n" || errors == "resource TestForm registered twice\n")
        << errors;
}

}  // namespace
}  // namespace streaming::test
