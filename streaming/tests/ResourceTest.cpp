// Embedded resources: the build converts fixtures/inherited.dfm with formconv and compiles it into
// this test program as resource TESTFORM (see add_form_resource in CMakeLists.txt).
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace streaming::test {
namespace {

TEST(Resources, EmbeddedFormIsFoundByNameAndReads)
{
    const auto bytes = FindResource("TESTFORM");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, Fixture("inherited.bin"));
    const auto form = ReadStream(*bytes);
    ASSERT_TRUE(form) << form.error().message;
    EXPECT_EQ(form.value().className, "TForm2");
}

TEST(Resources, NamesIgnoreCaseAndUnknownNamesAreAbsent)
{
    EXPECT_EQ(FindResource("TestForm"), FindResource("TESTFORM"));
    EXPECT_FALSE(FindResource("TFORM1"));
    EXPECT_FALSE(FindResource(""));
}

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
