// The text printer: conventional layout, floats that read back to the same bits, and the kinds
// that only a binary stream can tell apart.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <variant>

namespace streaming::test {
namespace {

// Exercises the text printer mostly by round trips: text or a binary stream becomes a form, the
// form is printed, and the printout is compared with expected text or parsed again and compared by
// value. Parsed is the shared way from text back to a form. It records a failed parse as a
// non-fatal failure with line and column and hands back an empty form, so the test goes on and
// must check what it got before indexing. The last test builds its form by hand and calls TextOf,
// which returns an error where there is no text to give.
Form Parsed(const std::string& text)
{
    auto form = ParseText(text);
    EXPECT_TRUE(form) << form.error().line << ":" << form.error().column << ": " << form.error().message;
    return form ? std::move(form).value() : Form{};
}

TEST(PrintText, ConventionalLayout)
{
    // The input has odd blanks, lower-case hex, NIL and a lower-case exponent; the expected text
    // has them normalized, so the layout cannot be copied from the source. Quoted strings and hex
    // data break after 64 characters: 70 letters give 64 + 6, 65 give 64 + 1, and 80 hex digits
    // give 64 + 16.
    const std::string squeezed =
        "inherited Form1: TForm1 Caption = 'It''s '#269'as'#9'x'#127 Long = '" + std::string(70, 'a') +
        "' Whole = 1.0 Big = 6e20 Small = -2.5e-7 Single = 1.5s Money = -12.0005c Day = 2d Flag = true Link = NIL "
        "Style = [ a , b ] None = [] Items = ( 'x' ( 1 ) '" + std::string(65, 'b') + "' ) Empty = ( ) "
        "Data = {" + std::string(80, 'f') + "} NoData = { } Rows = < item [2] W = 1 end item end > NoRows = < > "
        "inline TFrame [3] end end";
    const std::string expected =
        "inherited Form1: TForm1\n"
        "  Caption = 'It''s '#269'as'#9'x'#127\n"
        "  Long =\n"
        "    '" + std::string(64, 'a') + "' +\n"
        "    '" + std::string(6, 'a') + "'\n"
        "  Whole = 1.0\n"
        "  Big = 6E20\n"
        "  Small = -2.5E-7\n"
        "  Single = 1.5s\n"
        "  Money = -12.0005c\n"
        "  Day = 2d\n"
        "  Flag = True\n"
        "  Link = nil\n"
        "  Style = [a, b]\n"
        "  None = []\n"
        "  Items = (\n"
        "    'x'\n"
        "    (\n"
        "      1)\n"
        "    '" + std::string(64, 'b') + "' +\n"
        "    'b')\n"
        "  Empty = ()\n"
        "  Data = {\n"
        "    " + std::string(64, 'F') + "\n"
        "    " + std::string(16, 'F') + "}\n"
        "  NoData = {}\n"
        "  Rows = <\n"
        "    item [2]\n"
        "      W = 1\n"
        "    end\n"
        "    item\n"
        "    end>\n"
        "  NoRows = <>\n"
        "  inline TFrame [3]\n"
        "  end\n"
        "end\n";
    EXPECT_EQ(PrintText(Parsed(squeezed)), expected);
}

TEST(PrintText, FloatsReadBackToTheSameBits)
{
    // ExtendedOf pairs a 64-bit significand with a power of two: 0xCCCCCCCCCCCCCCCD is about 0.8 *
    // 2^64, so with -67 it makes 0.8 / 8 = 0.1.
    const Float cases[] = {
        {ExtendedOf(0xCCCCCCCCCCCCCCCD, -67) /* 0.1 */, FloatKind::Extended}, {-0.0L, FloatKind::Extended},
        {ExtendedOf(0xAAAAAAAAAAAAAAAB, -65) /* 1/3 */, FloatKind::Extended},
        {ExtendedOf(UINT64_MAX, 16320) /* greatest */, FloatKind::Extended}, {-LDBL_MIN, FloatKind::Extended},
        {ExtendedOf(0x9C3D73864F3805C0, -13351) /* 1e-4000 */, FloatKind::Extended},
        {12345678901234567890.0L, FloatKind::Extended}, {0.1, FloatKind::Double},
        {0.1f, FloatKind::Single}, {FLT_MAX, FloatKind::Single}, {FLT_TRUE_MIN, FloatKind::Single}, {-0.0f, FloatKind::Single},
        {0.1, FloatKind::Date}, {DBL_MAX, FloatKind::Date}, {DBL_TRUE_MIN, FloatKind::Date},
    };
    for (const Float& c : cases) {
        Component form;
        form.className = "TA";
        const Property property{"F", c};
        // The form only views the property, so both must live until PrintText has returned.
        form.properties = std::span<const Property>(&property, 1);
        const std::string text = PrintText(form);
        const Form back = Parsed(text);
        ASSERT_EQ(back.properties.size(), 1u) << text;
        const Float* read = std::get_if<Float>(&back.properties[0].value);
        ASSERT_TRUE(read) << text;
        // A Double prints without a suffix, and the parser reads a bare number as Extended. The
        // value still matches, because the wider type holds a double exactly.
        EXPECT_EQ(read->kind, c.kind == FloatKind::Double ? FloatKind::Extended : c.kind) << text;
        EXPECT_EQ(read->value, c.value) << text;
        // -0.0 == 0.0 is true, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit(read->value), std::signbit(c.value)) << text;
    }
}

// A stream may hold kinds the text form reads differently; the printed text keeps the values.
TEST(PrintText, StreamOnlyKindsPrintAsTheirTextEquivalents)
{
    const auto form = ReadStream(Stream(Bytes({Short("Narrow"), 6, 2, "\xE9\x01",        //
                                              Short("Long"), 12, 1, 0, 0, 0, "x",          //
                                              Short("Utf8"), 20, 3, 0, 0, 0, "\xC4\x8D!",  //
                                              Short("Wide"), 18, 1, 0, 0, 0, "A", 0,       //
                                              Short("Wide32"), 4, 5, 0, 0, 0})));
    ASSERT_TRUE(form) << form.error().message;
    const std::string text = PrintText(form.value());
    // Bytes become characters before printing: 0xE9 is #233, and the UTF-8 pair C4 8D is U+010D,
    // printed as #269.
    EXPECT_EQ(text, "object Form1: TForm1\n"
                    "  Narrow = #233#1\n"
                    "  Long = 'x'\n"
                    "  Utf8 = #269'!'\n"
                    "  Wide = 'A'\n"
                    "  Wide32 = 5\n"
                    "end\n");
    // Reading back, the parser picks the kind from the content: a character beyond ASCII makes a
    // WString, plain ASCII a String, and 5 fits an Int8.
    EXPECT_EQ(Dump(Parsed(text)), "Form1: TForm1 { Narrow = WString '\\u00E9\\u0001'; Long = String 'x'; "
                                  "Utf8 = WString '\\u010D!'; Wide = String 'A'; Wide32 = Int8 5; }");
}

// A UTF-8 string that is not UTF-8 has no text; the printer names where it is.
TEST(PrintText, RefusesAUtf8StringThatIsNotUtf8)
{
    Component form;
    form.className = "TForm1";
    form.name = "Form1";
    // Good holds a complete two-byte sequence, while Bad ends after a lead byte. The error must
    // therefore name the second property and not just the form.
    form.properties = Kept().Keep({Property{"Good", Text{"\xC4\x8D", TextKind::Utf8String}},
                                   Property{"Bad", Text{"a\xC4", TextKind::Utf8String}}});
    const auto text = TextOf(form);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().kind, ErrorKind::InvalidUtf8);
    EXPECT_EQ(ErrorLine("<stdout>", text.error()), "<stdout>: Form1.Bad: invalid UTF-8 in a string");
}

}  // namespace
}  // namespace streaming::test
