// Broken variants of the window's layout, each put in place of the embedded one and run through
// the program's own start (CreateForm): one message naming the field, exit status 1, never a
// crash or a half-built window. This executable embeds no layout of its own for that reason.
#include "streaming/BinaryWriter.h"
#include "streaming/Resources.h"
#include "streaming/TextParser.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string WindowLayoutText()
{
    std::ifstream file(UNIT1_DFM, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Registers `text` as the window's resource and starts the window as the program does.
void StartWithLayout(const std::string& text)
{
    const streaming::Result<streaming::Form> layout = streaming::ParseText(text);
    if (!layout) {
        std::fprintf(stderr, "test layout does not parse: %zu:%zu: %s\n", layout.error().line, layout.error().column,
                     layout.error().message.c_str());
        std::exit(99);
    }
    static const std::string stream = streaming::WriteStream(layout.value());
    static const streaming::ResourceRegistration registration(
        "TFORM1", reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    Application->Initialize();
    Application->CreateForm(Form1);
    std::fprintf(stderr, "the window was built\n");
    std::exit(0);
}

TEST(BrokenLayoutDeathTest, IsRefusedWithOneMessageAndExitStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string good = WindowLayoutText();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string layout = good;
        const std::size_t at = layout.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? layout : layout.replace(at, from.size(), to);
    };
    const std::string edit16 = good.substr(good.find("  object Edit16: TEdit"), good.rfind("end") - good.find("  object Edit16: TEdit"));
    const struct {
        const char* name;
        std::string layout;
        std::string message;
    } cases[] = {
        {"no Edit16", with(edit16, ""), "Form1.Edit16: no such component in the layout"},
        {"Edit16 of another class", with("object Edit16: TEdit", "object Edit16: TLabel"),
         "Form1.Edit16: the field does not hold a TLabel"},
        {"no ItemIndex", with("    ItemIndex = 3\n", ""), "Form1.RadioGroup1.ItemIndex: no item selected \\(9 items\\)"},
        {"ItemIndex -1", with("ItemIndex = 3", "ItemIndex = -1"),
         "Form1.RadioGroup1.ItemIndex: -1 is not an item index \\(9 items\\)"},
        {"a tenth item", with("'desiatkov'#225)", "'desiatkov'#225\n      'jeden'#225'stkov'#225)"),
         "Form1.RadioGroup1.Items.Strings: more than 9 items, but the bases end at 10"},
        {"Left at the 32-bit limit", with("  Left = 192\n", "  Left = 2147483647\n"),
         "Form1.Left: 2147483647 is out of range -32768..32767"},
        {"Width at the 32-bit limit", with("  Width = 572\n", "  Width = 2147483647\n"),
         "Form1.Width: 2147483647 is out of range 0..8192"},
        // Values that pass where they are stored but would make a window larger than any screen.
        {"Width and Height at the 16-bit limit", with("  Width = 572\n  Height = 480\n", "  Width = 32767\n  Height = 32767\n"),
         "Form1.Width: 32767 is out of range 0..8192"},
        {"a density of 1", with("PixelsPerInch = 96", "PixelsPerInch = 1"), "Form1.PixelsPerInch: 1 is out of range 48..480"},
        {"negative size", with("    Width = 121\n", "    Width = -121\n"),
         "Form1.RadioGroup1.Width: -121 is out of range 0..32767"},
        {"lowest font height", with("  Font.Height = -11\n", "  Font.Height = -2147483648\n"),
         "Form1.Font.Height: -2147483648 is out of range -1000..1000"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(StartWithLayout(c.layout), testing::ExitedWithCode(1), "(^|\n)" + c.message + "\n") << c.name;
}

// The same start with the real layout builds the window, so the cases above fail for their fault.
TEST(BrokenLayoutDeathTest, TheUnbrokenLayoutStarts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithLayout(WindowLayoutText()), testing::ExitedWithCode(0), "(^|\n)the window was built\n");
}

}  // namespace
