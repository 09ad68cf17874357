// A reader that meets a fault stops there: the sink it hands a form to has been given what came
// before the fault and nothing after it, however far into the form the fault lies.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace streaming::test {
namespace {

// Every call a reader makes, as a line of text.
class Recorder final : public FormSink {
public:
    std::vector<std::string> calls;

    void BeginComponent(const ComponentHead& head) override
    {
        calls.push_back("object " + std::string(head.name) + ": " + std::string(head.className));
    }
    void EndComponent() override { calls.push_back("end"); }
    void Property(std::string_view name) override { calls.push_back(std::string(name) + " ="); }
    void Scalar(const Value& value) override { calls.push_back(Dump(value)); }
    void BeginList() override { calls.push_back("("); }
    void EndList() override { calls.push_back(")"); }
    void BeginCollection() override { calls.push_back("<"); }
    void BeginItem(const std::optional<Position>& order) override
    {
        calls.push_back(order ? std::string("item ").append(std::to_string(order->value)) : std::string("item"));
    }
    void EndItem() override { calls.push_back("end item"); }
    void EndCollection() override { calls.push_back(">"); }
};

// Every kind of value, and lists, collections and items over several lines.
const std::string Text = "object Form1: TForm1\n"
                         "  Caption = 'S'#269'a' + 'b'\n"
                         "  Left = -300\n"
                         "  Size = 1.5s\n"
                         "  Price = 2.5c\n"
                         "  Font.Style = [fsBold, fsItalic]\n"
                         "  Items.Strings = (\n"
                         "    'a'\n"
                         "    (1\n"
                         "     2)\n"
                         "    <item\n"
                         "      A = 1\n"
                         "    end>)\n"
                         "  Picture.Data = {0A0B}\n"
                         "  Columns = <\n"
                         "    item [3]\n"
                         "      Width = 5\n"
                         "    end>\n"
                         "  OnClick = Click1\n"
                         "  object Edit1: TEdit [2]\n"
                         "    Text = 'e'\n"
                         "  end\n"
                         "end\n";

bool StartsWith(const std::vector<std::string>& calls, const std::vector<std::string>& prefix)
{
    return prefix.size() <= calls.size() && std::equal(prefix.begin(), prefix.end(), calls.begin());
}

// Cut at the end of a line, or a stray character there or in place of the closing quote or
// bracket before it: inside a value, a list, a collection, an item, a component.
TEST(SinkOnFault, TextGivesOnlyWhatCameBefore)
{
    Recorder whole;
    ASSERT_TRUE(ParseText(Text, whole));
    for (std::size_t at = Text.find('\n'); at + 1 < Text.size(); at = Text.find('\n', at + 1)) {
        std::string stray = Text;
        stray[at] = '!';
        std::vector<std::string_view> texts = {std::string_view(Text).substr(0, at), stray};
        // In place of a closing quote or bracket: a name or number would only end sooner.
        std::string strayInside = Text;
        strayInside[at - 1] = '!';
        if (std::string_view("'])}>").find(Text[at - 1]) != std::string_view::npos)
            texts.push_back(strayInside);
        for (const std::string_view text : texts) {
            Recorder given;
            ASSERT_FALSE(ParseText(text, given)) << "at " << at;
            EXPECT_TRUE(StartsWith(whole.calls, given.calls)) << "at " << at << ": the last of " << given.calls.size()
                                                              << " calls: " << given.calls.back();
            EXPECT_LT(given.calls.size(), whole.calls.size()) << "at " << at;
        }
    }
}

// Cut anywhere: every byte before the cut is as it was.
TEST(SinkOnFault, StreamGivesOnlyWhatCameBefore)
{
    const std::string stream = WriteStream(ParseText(Text).value());
    Recorder whole;
    ASSERT_TRUE(ReadBinaryForm(stream, whole));
    for (std::size_t at = 0; at < stream.size(); ++at) {
        Recorder given;
        ASSERT_FALSE(ReadBinaryForm(std::string_view(stream).substr(0, at), given)) << "cut at " << at;
        EXPECT_TRUE(StartsWith(whole.calls, given.calls)) << "cut at " << at << ": " << given.calls.size() << " calls";
        EXPECT_LT(given.calls.size(), whole.calls.size()) << "cut at " << at;
    }
}

}  // namespace
}  // namespace streaming::test
