// A string keeps what the window shows of it through every conversion: 8-bit bytes are read as
// UTF-8 where they are UTF-8 and as Windows-1250 otherwise, by the window and the printer alike,
// and a quoted text string beyond ASCII becomes a wide string of exactly its characters.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/Conversions.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace streaming::test {
namespace {

// What the window shows of the property P, or the error that stops a step.
std::string Shown(const Result<Form>& form)
{
    if (!form)
        return "error: " + form.error().message;
    if (form.value().properties.size() != 1)
        return "not one property";
    const Result<std::string> text = ToText(form.value().properties[0].value);
    return text ? text.value() : "error: " + text.error().message;
}

Result<Form> ThroughStream(const Form& form)
{
    const Result<std::string> stream = StreamOf(form);
    if (!stream)
        return stream.error();
    return ReadStream(stream.value());
}

Result<Form> ThroughText(const Form& form)
{
    const Result<std::string> text = TextOf(form);
    if (!text)
        return text.error();
    return ParseText(text.value());
}

// What the window shows after each step of text -> binary -> text -> binary.
std::vector<std::string> FromText(const std::string& valueText)
{
    std::vector<std::string> shown;
    Result<Form> form = ParseText("object Form1: TForm1\n  P = " + valueText + "\nend\n");
    shown.push_back(Shown(form));
    for (Result<Form> (*step)(const Form&) : {ThroughStream, ThroughText, ThroughStream}) {
        if (!form)
            break;
        form = step(form.value());
        shown.push_back(Shown(form));
    }
    return shown;
}

// What the window shows after each step of binary -> text -> binary.
std::vector<std::string> FromStream(const std::string& valueBytes)
{
    std::vector<std::string> shown;
    Result<Form> form = ReadStream(Stream(Short("P") + valueBytes));
    shown.push_back(Shown(form));
    for (Result<Form> (*step)(const Form&) : {ThroughText, ThroughStream}) {
        if (!form)
            break;
        form = step(form.value());
        shown.push_back(Shown(form));
    }
    return shown;
}

const std::string Scitanie = "S\u010D\u00EDtanie";  // "Sčítanie" in UTF-8

TEST(ShownText, StaysTheSameThroughEveryChain)
{
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } texts[] = {
        {"ASCII", "'It''s 1+1'", "It's 1+1"},
        {"Slovak letters as codes", "'S'#269#237'tanie'", Scitanie},
        {"Slovak letters raw, UTF-8", "'S\xC4\x8D\xC3\xADtanie'", Scitanie},
        {"Slovak letters raw, Windows-1250", "'S\xE8\xEDtanie'", Scitanie},
        {"raw UTF-8 and a code", "'\xC4\x8D'#269", "\u010D\u010D"},
        {"raw Windows-1250 and a code", "'\xE8'#269", "\u010D\u010D"},
        {"raw UTF-8 past U+FFFF", "'\xF0\x9F\x98\x80'", "\U0001F600"},
        {"Windows-1250 bytes that are no character of Latin-1", "'\x80\x8A\x9E'", "\u20AC\u0160\u017E"},
    };
    for (const auto& c : texts)
        EXPECT_EQ(FromText(c.text), std::vector<std::string>(4, c.shown)) << c.name;

    const struct {
        const char* name;
        std::string bytes;
        std::string shown;
    } streams[] = {
        {"ASCII String", Bytes({6, Short("abc")}), "abc"},
        {"UTF-8 stored in a String", Bytes({6, Short("S\xC4\x8D\xC3\xADtanie")}), Scitanie},
        {"Windows-1250 stored in a String", Bytes({6, Short("S\xE8\xEDtanie")}), Scitanie},
        {"Windows-1250 stored in an LString", Bytes({12, 2, 0, 0, 0, "S\xE8"}), "S\u010D"},
        {"UTF8String", Bytes({20, 3, 0, 0, 0, "S\xC4\x8D"}), "S\u010D"},
        {"WString", Bytes({18, 2, 0, 0, 0, "S", 0, 0x0D, 0x01}), "S\u010D"},
    };
    for (const auto& c : streams)
        EXPECT_EQ(FromStream(c.bytes), std::vector<std::string>(3, c.shown)) << c.name;
}

// An 8-bit string prints as the characters the window shows, so that it reads back the same.
TEST(ShownText, EightBitStringPrintsItsCharacters)
{
    const auto form = ReadStream(Stream(Bytes({Short("Old"), 6, Short("S\xE8"), Short("New"), 6, Short("S\xC4\x8D")})));
    ASSERT_TRUE(form) << form.error().message;
    EXPECT_EQ(PrintText(form.value()), "object Form1: TForm1\n"
                                       "  Old = 'S'#269\n"
                                       "  New = 'S'#269\n"
                                       "end\n");
}

// The five bytes Windows-1250 leaves undefined, in a string that is not UTF-8, are no text: each
// reader refuses them where they stand, and the writer and the printer refuse a tree holding one.
TEST(ShownText, BytesWithoutACharacterAreRefused)
{
    for (const char byte : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
        const std::string name = "byte " + std::to_string(static_cast<unsigned char>(byte));
        const auto parsed = ParseText("object Form1: TForm1\n  P = 'ab'#13'\xE8" + std::string(1, byte) + "'\nend\n");
        ASSERT_FALSE(parsed) << name;
        EXPECT_EQ(parsed.error().kind, ErrorKind::NotWindows1250) << name;
        EXPECT_EQ(parsed.error().line, 2u) << name;
        EXPECT_EQ(parsed.error().column, 16u) << name;

        const auto read = ReadStream(Stream(Bytes({Short("P"), 12, 3, 0, 0, 0, "a\xE8", byte})));
        ASSERT_FALSE(read) << name;
        EXPECT_EQ(read.error().kind, ErrorKind::NotWindows1250) << name;
        EXPECT_EQ(read.error().offset, StreamBody + 2 + 1 + 4 + 2) << name;

        Component form;
        form.className = "TForm1";
        form.name = "Form1";
        form.properties = Kept().Keep({Property{"P", Text{Kept().Keep(std::string("a") + byte), TextKind::String}}});
        for (const Result<std::string>& output : {StreamOf(form), TextOf(form)}) {
            ASSERT_FALSE(output) << name;
            EXPECT_EQ(ErrorLine("out", output.error()), "out: Form1.P: " + std::string(Describe(ErrorKind::NotWindows1250))) << name;
        }
    }
}

}  // namespace
}  // namespace streaming::test
