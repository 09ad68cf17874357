// The formconv program itself: exit codes, the one-line error, and no output file on error.
#include "TestSupport.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace streaming::test {
namespace {

namespace fs = std::filesystem;

class Formconv : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("formconv_test_" + std::to_string(getpid()));

    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Runs formconv with `arguments` (already quoted for the shell); returns its exit code and
    // leaves its standard error in `errors`.
    int Run(const std::string& arguments)
    {
        const std::string command = "'" FORMCONV "' " + arguments + " 2>'" + Path("stderr") + "'";
        const int status = std::system(command.c_str());
        errors = ReadFile(Path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors;
};

TEST_F(Formconv, ConvertsBothWaysThroughFilesAndPipes)
{
    Write("values.dfm", Fixture("values.dfm"));
    ASSERT_EQ(Run("text2bin '" + Path("values.dfm") + "' '" + Path("values.bin") + "'"), 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(ReadFile(Path("values.bin")), Fixture("values.bin"));

    ASSERT_EQ(Run("bin2text - - <'" + Path("values.bin") + "' >'" + Path("printed.dfm") + "'"), 0) << errors;
    ASSERT_EQ(Run("text2bin '" + Path("printed.dfm") + "' '" + Path("again.bin") + "'"), 0) << errors;
    EXPECT_EQ(ReadFile(Path("again.bin")), Fixture("values.bin"));

    const std::string stream = Fixture("minimal.bin");
    Write("header.bin", Bytes({0xFF, 0x0A, 0x00, "TFORM1", 0, 0x30, 0x10, static_cast<int>(stream.size()), 0, 0, 0, stream}));
    ASSERT_EQ(Run("bin2text '" + Path("header.bin") + "' '" + Path("header.dfm") + "'"), 0) << errors;
    EXPECT_EQ(ReadFile(Path("header.dfm")), "object Form1: TForm1\nend\n");
}

TEST_F(Formconv, ErrorsExitWithOneLineAndWriteNothing)
{
    Write("bad.dfm", "object A: TA\n  S = 'abc\nend\n");
    Write("bad.bin", Fixture("minimal.bin") + "x");
    Write("long-class.dfm", "object Form1: TForm1\n  object A: " + std::string(240, 'T') + "\n  end\nend\n");
    Write("existing", "old contents");
    const struct {
        const char* name;
        std::string arguments;
        std::string output;  // must not appear
        std::string message;
    } cases[] = {
        {"text error", "text2bin '" + Path("bad.dfm") + "' '" + Path("out.bin") + "'", "out.bin",
         Path("bad.dfm") + ":2:7: unterminated string\n"},
        {"text error from stdin", "text2bin - '" + Path("out.bin") + "' <'" + Path("bad.dfm") + "'", "out.bin",
         "<stdin>:2:7: unterminated string\n"},
        {"binary error", "bin2text '" + Path("bad.bin") + "' '" + Path("out.dfm") + "'", "out.dfm",
         Path("bad.bin") + ":offset 19: unexpected bytes after the end of the form\n"},
        {"text given to bin2text", "bin2text '" + Path("bad.dfm") + "' '" + Path("out.dfm") + "'", "out.dfm",
         Path("bad.dfm") + ":offset 0: not a binary form: expected 'TPF0' or a resource header\n"},
        {"embed error", "embed TFORM1 '" + Path("bad.dfm") + "' '" + Path("out.cpp") + "'", "out.cpp",
         Path("bad.dfm") + ":2:7: unterminated string\n"},
        {"class name too long for a stream", "text2bin '" + Path("long-class.dfm") + "' '" + Path("out.bin") + "'", "out.bin",
         Path("long-class.dfm") + ":2:13: class name longer than 239 characters\n"},
        {"missing input", "text2bin '" + Path("none.dfm") + "' '" + Path("out.bin") + "'", "out.bin",
         Path("none.dfm") + ": cannot read: No such file or directory\n"},
        {"embed name not an identifier", "embed 'A\"B' '" + Path("bad.dfm") + "' '" + Path("out.cpp") + "'", "out.cpp",
         "formconv: the resource name must be an identifier: A\"B\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.name;
        EXPECT_EQ(errors, c.message) << c.name;
        EXPECT_FALSE(fs::exists(Path(c.output))) << c.name;
    }
    EXPECT_EQ(Run("text2bin '" + Path("bad.dfm") + "' '" + Path("existing") + "'"), 1);
    EXPECT_EQ(ReadFile(Path("existing")), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 5) << "a temporary file was left";
}

TEST_F(Formconv, UsageErrorsPrintTheUsageLine)
{
    const std::string usage =
        "usage: formconv text2bin IN OUT | bin2text IN OUT | embed NAME IN OUT.cpp   ('-' for stdin or stdout)\n";
    for (const std::string arguments : {"", "text2bin", "text2bin a", "text2bin a b c", "embed A b", "convert a b"}) {
        EXPECT_EQ(Run(arguments), 1) << arguments;
        EXPECT_EQ(errors, usage) << arguments;
    }
}

}  // namespace
}  // namespace streaming::test
