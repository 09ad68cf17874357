// Whole forms through the converters: the fixture vectors byte for byte, and real-world forms
// (used in place from the shared corpus, never copied) through text and binary twice.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace streaming::test {
namespace {

const char* const FixtureNames[] = {"minimal", "values", "inherited"};

TEST(Fixtures, TextConvertsToTheGivenBytes)
{
    for (const std::string name : FixtureNames) {
        const auto form = ParseText(Fixture(name + ".dfm"));
        ASSERT_TRUE(form) << name << ":" << form.error().line << ":" << form.error().column << ": " << form.error().message;
        EXPECT_EQ(WriteStream(form.value()), Fixture(name + ".bin")) << name;
    }
}

TEST(Fixtures, BinaryReadsAndWritesBackUnchanged)
{
    for (const std::string name : FixtureNames) {
        const std::string stream = Fixture(name + ".bin");
        const auto form = ReadStream(stream);
        ASSERT_TRUE(form) << name << ": offset " << form.error().offset << ": " << form.error().message;
        EXPECT_EQ(WriteStream(form.value()), stream) << name;
    }
}

TEST(Fixtures, BinaryPrintsToTextThatConvertsBackUnchanged)
{
    for (const std::string name : FixtureNames) {
        const std::string stream = Fixture(name + ".bin");
        const auto form = ReadStream(stream);
        ASSERT_TRUE(form) << name;
        const std::string text = PrintText(form.value());
        const auto reread = ParseText(text);
        ASSERT_TRUE(reread) << name << ":" << reread.error().line << ":" << reread.error().column << ": "
                            << reread.error().message << "\n" << text;
        EXPECT_EQ(WriteStream(reread.value()), stream) << name;
    }
}

// Text to binary, binary to text: the result of each step, or the error that stopped it.
struct Conversion {
    std::string bytes;
    std::string text;
    std::string error;
};

Conversion Convert(const std::string& text)
{
    const auto parsed = ParseText(text);
    if (!parsed)
        return {{}, {}, "text " + std::to_string(parsed.error().line) + ":" + std::to_string(parsed.error().column) + ": " +
                            parsed.error().message};
    Conversion result;
    result.bytes = WriteStream(parsed.value());
    const auto read = ReadStream(result.bytes);
    if (!read)
        return {{}, {}, "binary offset " + std::to_string(read.error().offset) + ": " + read.error().message};
    result.text = PrintText(read.value());
    return result;
}

// A class name's length byte must not be taken for a component's prefix byte (0xF0 and above):
// up to 239 characters a class name goes through both forms unchanged, from 240 on both readers
// refuse it, so nothing is written that reads back as another tree.
TEST(ClassNames, LongestStoredUnchangedLongerRefusedByBothReaders)
{
    for (const std::size_t length : {239u, 240u, 255u}) {
        const std::string className(length, 'T');
        for (const bool child : {false, true}) {
            const std::string text = child ? "object Form1: TForm1\n  object A: " + className + "\n    S = 'x'\n  end\nend\n"
                                           : "object Form1: " + className + "\n  S = 'x'\nend\n";
            const std::string header = (child ? "TPF0" + Short("TForm1") + Short("Form1") + '\0' : "TPF0");
            const std::string flagged = header + Bytes({0xF1, Short(className), Short(child ? "A" : "Form1"), Short("S"), 6,
                                                        Short("x"), 0, 0}) + (child ? std::string(1, '\0') : "");
            const auto parsed = ParseText(text);
            const auto read = ReadStream(flagged);
            const std::string what = std::to_string(length) + (child ? " child" : " root");
            if (length <= 239) {
                ASSERT_TRUE(parsed) << what << ": " << parsed.error().message;
                const auto reread = ReadStream(WriteStream(parsed.value()));
                ASSERT_TRUE(reread) << what << ": " << reread.error().message;
                EXPECT_EQ(PrintText(reread.value()), text) << what;
                ASSERT_TRUE(read) << what << ": " << read.error().message;
                EXPECT_EQ(WriteStream(read.value()), flagged) << what;
            } else {
                ASSERT_FALSE(parsed) << what;
                EXPECT_EQ(parsed.error().message, "class name longer than 239 characters") << what;
                ASSERT_FALSE(read) << what;
                EXPECT_EQ(read.error().message, "class name longer than 239 characters") << what;
            }
        }
    }
}

TEST(Corpus, RealFormsConvertToTheSameBytesTwice)
{
    // The forms belong to their authors and are used in place, so a clone without them skips
    // this test, visibly; CI sets REQUIRE_FORM_CORPUS=1, where a missing corpus is a failure.
    const std::filesystem::path corpus = CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) {
        const char* required = std::getenv("REQUIRE_FORM_CORPUS");
        if (required && std::string_view(required) == "1")
            FAIL() << "no form corpus at " << corpus << ", and REQUIRE_FORM_CORPUS=1 asks for it";
        GTEST_SKIP() << "no form corpus at " << corpus << " (REQUIRE_FORM_CORPUS=1 makes this a failure)";
    }
    std::vector<std::filesystem::path> forms;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.path().extension() == ".dfm" || entry.path().extension() == ".lfm")
            forms.push_back(entry.path());
    std::sort(forms.begin(), forms.end());
    ASSERT_FALSE(forms.empty());
    for (const auto& path : forms) {
        SCOPED_TRACE(path.filename().string());
        const Conversion first = Convert(ReadFile(path.string()));
        ASSERT_EQ(first.error, "");
        const Conversion second = Convert(first.text);
        ASSERT_EQ(second.error, "");
        EXPECT_EQ(second.bytes, first.bytes);
        EXPECT_EQ(second.text, first.text);
    }
}

}  // namespace
}  // namespace streaming::test
