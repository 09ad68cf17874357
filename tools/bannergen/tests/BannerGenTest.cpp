// Runs the built bannergen: its banner passes the checker, its picture text holds the same
// bitmap, and every error exits 1 with one line and leaves no output or temporary file.
#include "streaming/Picture.h"
#include "tools/bannergen/BannerCheck.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so tests check the exit code
// before they rely on the content.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// What one run left behind; exitCode is -1 if the command did not exit normally.
struct RunResult {
    int exitCode;
    std::string out, err;
};

// Gives a test its own folder, which also receives the captured output of Run. That is why files
// named "out" and "err" turn up when the folder is listed.
class BannerGen : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running. TearDown still runs, with dir_ empty,
        // and then removes nothing.
        if (!fs::exists(SERIF_FONT_PATH))
            GTEST_SKIP() << SERIF_FONT_PATH << " is not installed";
        dir_ = fs::path(testing::TempDir()) /
               ("bannergen_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files here, and they would upset the check for
        // leftover files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    // Arguments are joined unquoted: the test paths hold no blanks.
    RunResult Run(const std::string& arguments) const
    {
        const std::string command = std::string(BANNERGEN_PATH) + " " + arguments + " >" + Path("out").string() +
                                    " 2>" + Path("err").string();
        // system returns a wait status, not the exit code: on Linux an exit with 1 comes back as
        // 256, which WEXITSTATUS turns into 1 again.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("out")), ReadFile(Path("err"))};
    }

    fs::path dir_;
};

const std::string Font = SERIF_FONT_PATH;

}  // namespace

TEST_F(BannerGen, WritesAGoodBannerTheSameEachTime)
{
    const RunResult first = Run(Font + " " + Path("first.bmp").string());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string bmp = ReadFile(Path("first.bmp"));
    EXPECT_EQ(BannerProblems(bmp), std::vector<std::string>{});

    ASSERT_EQ(Run(Font + " " + Path("second.bmp").string()).exitCode, 0);
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two binary
    // files of 81042 bytes.
    EXPECT_TRUE(bmp == ReadFile(Path("second.bmp"))) << "two runs gave different bitmaps";
}

TEST_F(BannerGen, PictureTextHoldsTheBitmap)
{
    ASSERT_EQ(Run(Font + " " + Path("banner.bmp").string()).exitCode, 0);
    // The indent applies to the hex lines; the property line stands two columns further left,
    // hence the two blanks expected below.
    const RunResult run = Run("--dfm --indent 4 " + Font + " " + Path("banner.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::istringstream text(ReadFile(Path("banner.txt")));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "  Picture.Data = {");
    std::string hex;
    bool closed = false;
    while (std::getline(text, line)) {
        ASSERT_FALSE(closed) << "text after the closing brace: " << line;
        // Has to come before substr(4), which throws on a line shorter than four characters.
        ASSERT_EQ(line.substr(0, 4), "    ");
        std::string digits = line.substr(4);
        // The brace shares the line with the last digits, so it is taken off before they are
        // counted.
        if (digits.ends_with('}')) {
            closed = true;
            digits.pop_back();
        }
        // A full line holds 32 bytes as 64 digits; only the closing line may be shorter. Here 12 +
        // 81042 = 81054 bytes make 2532 full lines and a last one of 30 bytes, 60 digits.
        ASSERT_TRUE(closed ? digits.size() <= 64 && !digits.empty() : digits.size() == 64) << line;
        // stoi below would throw on a pair that starts with a wrong character, and would quietly
        // read "1G" as 1.
        ASSERT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos) << line;
        hex += digits;
    }
    ASSERT_TRUE(closed);

    std::string data;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        data.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    const std::string bmp = ReadFile(Path("banner.bmp"));
    // A length byte 7, the seven letters, then the size with its low byte first: 92 3C 01 00 is
    // 0x00013C92. The explicit length 12 keeps the final zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(data.substr(0, 12), std::string("\x07TBitmap\x92\x3C\x01\x00", 12));  // 81042 bytes follow
    EXPECT_TRUE(streaming::UnframePicture(data).file == bmp) << "the picture text does not hold the BMP file";
}

TEST_F(BannerGen, ErrorsExitWithOneLineAndWriteNothing)
{
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // bannergen reads it.
    std::ofstream(Path("text.ttf")) << "not a font\n";
    const std::string out = Path("banner.bmp").string();
    const struct {
        std::string arguments;
        std::string error;
    } cases[] = {
        {Path("absent.ttf").string() + " " + out, "cannot open font file '" + Path("absent.ttf").string() + "'"},
        {Path("text.ttf").string() + " " + out, std::string("'").append(Path("text.ttf").string()).append("' is not a font file")},
        {Font, "usage: bannergen [--dfm [--indent N]] FONT.ttf OUT"},
        {Font + " " + out + " extra", "usage: bannergen [--dfm [--indent N]] FONT.ttf OUT"},
        {"--svg " + Font + " " + out, "unknown option '--svg'; usage: bannergen [--dfm [--indent N]] FONT.ttf OUT"},
        {"--indent 4 " + Font + " " + out, "--indent applies only with --dfm"},
        {"--dfm --indent 1 " + Font + " " + out, "--indent takes a whole number from 2 to 200, not '1'"},
        {"--dfm --indent 6x " + Font + " " + out, "--indent takes a whole number from 2 to 200, not '6x'"},
        {"--dfm " + Font + " " + out + " --indent", "--indent needs a number"},
        {Font + " " + Path("no/such/dir/banner.bmp").string(),
         Path("no/such/dir/banner.bmp").string() + ": cannot write: No such file or directory"},
    };
    for (const auto& c : cases) {
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        // Comparing the whole of stderr, with its single newline at the end, also proves that
        // nothing but this one line was printed.
        EXPECT_EQ(run.err, "bannergen: " + c.error + "\n") << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
    // A directory is listed in no particular order; the set sorts the names for the comparison.
    // Besides the two captures only the test's own text.ttf may remain after the runs.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"err", "out", "text.ttf"})) << "a temporary file was left behind";
}

// The file beside the output is made afresh: a link planted where an older bannergen put its
// part file is neither followed nor touched.
TEST_F(BannerGen, APlantedLinkBesideTheOutputIsNotFollowed)
{
    std::ofstream(Path("victim")) << "precious";
    fs::create_symlink(Path("victim"), Path("banner.bmp.part"));
    const RunResult run = Run(Font + " " + Path("banner.bmp").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Unchanged content shows that nothing was written through the link; the next check, which
    // looks at the link itself, shows that it was not replaced or removed either.
    EXPECT_EQ(ReadFile(Path("victim")), "precious");
    EXPECT_TRUE(fs::is_symlink(Path("banner.bmp.part")));
    EXPECT_EQ(BannerProblems(ReadFile(Path("banner.bmp"))), std::vector<std::string>{});
}
