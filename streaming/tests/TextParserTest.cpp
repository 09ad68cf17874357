// The text form reader: every value kind, layout variants, and malformed input with positions.
#include "TestSupport.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

namespace streaming::test {
namespace {

// The value of the single property P of a small form.
std::string ParsedValue(const std::string& valueText)
{
    const auto form = ParseText("object A: TA\n  P = " + valueText + "\nend\n");
    // A parse error comes back as text such as "error 2:7 invalid number", so a row that fails to
    // parse shows the reason and the place in the mismatch.
    if (!form)
        return "error " + std::to_string(form.error().line) + ":" + std::to_string(form.error().column) + " " +
               form.error().message;
    // A value that ends too early could leave the rest of its text to be read as another property;
    // the count catches that before the first value is taken for the answer.
    if (form.value().properties.size() != 1)
        return "not one property";
    return Dump(form.value().properties[0].value);
}

// Each row goes through ParsedValue, so it checks the type chosen as well as the content. Integers
// take the narrowest type that holds them, hence the pairs on both sides of a bound: 127 is Int8
// and 128 is Int16. The 64-bit pattern $FFFFFFFFFFFFFFFF is read as -1 first and so ends up as
// Int8.
TEST(ParseText, ValueKinds)
{
    const struct {
        const char* name;
        // The String and LString rows meet at 255 bytes, counted after the pieces are joined: 200
        // + 56 gives 256 and an LString. Anything beyond ASCII, raw or by code, gives a WString
        // instead. In 'ab\xC3' the last byte starts a UTF-8 sequence that the closing quote cuts
        // off, so the piece is read as Windows-1250 and \xC3 becomes U+0102.
        std::string text;
        // Currency values are shown scaled: 0.00005 is 0.5 of the smallest unit and rounds to the
        // even 0, while 0.00015 is 1.5 and rounds to the even 2.
        std::string value;
    } cases[] = {
        {"Int8 upper bound", "127", "Int8 127"},
        {"Int8 lower bound", "-128", "Int8 -128"},
        {"Int16 just above Int8", "128", "Int16 128"},
        {"Int16 just below Int8", "-129", "Int16 -129"},
        {"Int32 just above Int16", "32768", "Int32 32768"},
        {"Int64 just above Int32", "2147483648", "Int64 2147483648"},
        {"Int64 lower bound", "-9223372036854775808", "Int64 -9223372036854775808"},
        {"hex", "$FF0000", "Int32 16711680"},
        {"negative lower-case hex", "-$1f", "Int8 -31"},
        {"hex of 64 bits is a two's complement pattern", "$FFFFFFFFFFFFFFFF", "Int8 -1"},
        {"float", "1.5", "Extended 1.5"},
        {"float with exponent only", "6e20", "Extended 6e+20"},
        {"negative float with exponent", "-20E1", "Extended -200"},
        {"negative zero keeps its sign", "-0.0", "Extended -0"},
        {"Single", "1.25s", "Single 1.25"},
        {"Single from an integer", "5S", "Single 5"},
        {"Date", "45000.5d", "Date 45000.5"},
        {"Currency is scaled by 10000", "1.5c", "Currency 15000"},
        {"Currency rounds half to even, down", "0.00005c", "Currency 0"},
        {"Currency rounds half to even, up", "0.00015c", "Currency 2"},
        {"Currency with exponent", "-12e2c", "Currency -12000000"},
        {"Currency zero with a huge exponent", "0.0e999999999999c", "Currency 0"},
        {"Currency of tiny digits", "1e-999999999999c", "Currency 0"},
        {"Currency lower bound", "-922337203685477.5808c", "Currency -9223372036854775808"},
        {"quoted with doubled quote", "'It''s'", "String 'It's'"},
        {"empty string", "''", "String ''"},
        {"control characters by code", "'a'#9'b'#0", "String 'a\\x09b\\x00'"},
        {"hex character code", "#$41#66", "String 'AB'"},
        {"code above 127 makes a wide string", "'S'#269#237'tanie'", "WString 'S\\u010D\\u00EDtanie'"},
        {"code 128 is already wide", "#128", "WString '\\u0080'"},
        {"pieces joined by +", "'ab' +\n    'cd' + #33", "String 'abcd!'"},
        {"+ at the start of the next line", "'ab'\n    + 'cd'", "String 'abcd'"},
        {"255 bytes stay a String", "'" + std::string(255, 'x') + "'", "String '" + std::string(255, 'x') + "'"},
        {"256 bytes make an LString", "'" + std::string(200, 'x') + "' + '" + std::string(56, 'y') + "'",
         "LString '" + std::string(200, 'x') + std::string(56, 'y') + "'"},
        {"raw UTF-8 makes a wide string of its characters", "'\xC4\x8D'", "WString '\\u010D'"},
        {"raw bytes that are not UTF-8 are Windows-1250", "'ab\xC3'#300", "WString 'ab\\u0102\\u012C'"},
        {"a raw Windows-1250 letter of Latin-1's code", "'\xE9'", "WString '\\u00E9'"},
        {"raw UTF-8 in a wide string is decoded", "'\xC4\x8D'#269", "WString '\\u010D\\u010D'"},
        {"raw 4-byte UTF-8 in a wide string is a surrogate pair", "'\xF0\x9F\x98\x80'#256",
         "WString '\\uD83D\\uDE00\\u0100'"},
        {"identifier", "clBtnFace", "Ident clBtnFace"},
        {"dotted identifier", "DataModule1.Table1", "Ident DataModule1.Table1"},
        {"True in any case", "TRUE", "True"},
        {"False in any case", "false", "False"},
        {"nil in any case", "Nil", "Nil"},
        {"empty set", "[]", "Set []"},
        {"set with blanks", "[ fsBold ,fsItalic ]", "Set [fsBold, fsItalic]"},
        {"list of mixed values", "(\n    1\n    'a' + 'b'\n    x)", "List (Int8 1, String 'ab', Ident x)"},
        {"nested lists", "((1) ())", "List (List (Int8 1), List ())"},
        {"binary with blanks and lower case", "{\n    00 01\n    fF}", "Binary 0001FF"},
        {"empty binary", "{}", "Binary "},
        {"empty collection", "<>", "Collection <>"},
        {"collection with order", "<\n  item\n    W = 5\n  end\n  ITEM [3]\n  End>",
         "Collection <item W = Int8 5;, item [Int8 3]>"},
    };
    // EXPECT rather than ASSERT, so that one wrong row does not hide the rows after it.
    for (const auto& c : cases)
        EXPECT_EQ(ParsedValue(c.text), c.value) << c.name;
}

// Covers what may stand before and between properties: the three opening words, an optional name,
// an optional position, and children. A position takes the narrowest integer type, like a value:
// [2] is Int8 and [-300] is Int16. In "object.x = 1" the dot makes the opening word part of a
// property name instead of the start of a child.
TEST(ParseText, HeaderForms)
{
    const struct {
        const char* name;
        const char* text;
        // Written as Dump prints it: flags first, then the name and class, then the properties
        // with a semicolon each, then the children.
        const char* tree;
    } cases[] = {
        {"named", "object Form1: TForm1\nend", "Form1: TForm1 { }"},
        {"unnamed", "object TLabel\nend", ": TLabel { }"},
        {"inherited with position", "inherited B: TB [2]\nend", "inherited B: TB [Int8 2] { }"},
        {"inline, keywords in any case", "INLINE F : TF\nEnd", "inline F: TF { }"},
        {"negative Int16 position", "object B: TB [-300] end", "B: TB [Int16 -300] { }"},
        {"children after properties",
         "object A: TA\n  X = 1\n  object B: TB\n    Y = 2\n  end\n  inline C: TC\n  end\nend",
         "A: TA { X = Int8 1; B: TB { Y = Int8 2; } inline C: TC { } }"},
        {"property named like a header word but dotted", "object A: TA\n  object.x = 1\nend", "A: TA { object.x = Int8 1; }"},
    };
    for (const auto& c : cases) {
        const auto form = ParseText(c.text);
        // The dump below needs a tree, so a failed parse ends the test here with its message.
        ASSERT_TRUE(form) << c.name << ": " << form.error().message;
        EXPECT_EQ(Dump(form.value()), c.tree) << c.name;
    }
}

// Blank lines, CRLF, a byte order mark, tabs and trailing blanks change nothing.
TEST(ParseText, LayoutVariantsGiveTheSameStream)
{
    // Has properties, a child and both closing words, so the variants can change the spacing at
    // each kind of boundary.
    const std::string plain = "object A: TA\n  L = 1\n  S = 'x'\n  object B: TB\n  end\nend\n";
    // The fourth variant puts the whole form on one line: a line break separates tokens no more
    // than a blank does. The last one drops the line break after the final "end".
    const std::string variants[] = {
        "\xEF\xBB\xBF" + plain,
        "object A: TA\r\n  L = 1\r\n  S = 'x'\r\n  object B: TB\r\n  end\r\nend\r\n",
        "\n\n  object A: TA   \n\n  L = 1  \n\tS\t=\t'x'\t\n  object B: TB \n  end  \nend  \n\n",
        "object A: TA L = 1 S = 'x' object B: TB end end",
        "object A: TA\n  L = 1\n  S = 'x'\n  object B: TB\n  end\nend",
    };
    const auto expected = ParseText(plain);
    ASSERT_TRUE(expected);
    for (const std::string& text : variants) {
        const auto form = ParseText(text);
        ASSERT_TRUE(form) << text << ": " << form.error().message;
        // Comparing the written bytes covers names, values, their types and the children in one
        // step.
        EXPECT_EQ(WriteStream(form.value()), WriteStream(expected.value())) << text;
    }
}

// All openings come first, then all closings: "(" and ")" with a count of 2 give "(())".
std::string Nested(const std::string& open, const std::string& close, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += open;
    for (int i = 0; i < count; ++i)
        text += close;
    return text;
}

// Each row holds one malformed form and expects the exact message and place. An unclosed construct
// is reported where it opened, since its end is nowhere to point at; a wrong token is reported
// where it stands. So "(" without ")" gives 2:7, the bracket itself, while a set that runs into
// "end" gives 3:1, the word found in place of a comma or bracket.
TEST(ParseText, MalformedInputGivesItsErrorAndPosition)
{
    // Left open on purpose: each row adds its own property lines and, where it needs one, the
    // "end". A value after a one-letter name starts at column 7.
    const std::string form = "object A: TA\n";  // property lines below start on line 2
    const struct {
        const char* name;
        // In the unterminated child row the single "end" closes B, so it is the outer object at
        // 1:1 that lacks one. The nesting rows are properly closed, which leaves depth as their
        // only error.
        std::string text;
        // Range rows sit just past a bound: 922337203685477.5808 times 10000 is 2 to the power 63,
        // one more than a signed 64-bit integer holds, though the same amount with a minus sign is
        // accepted in ValueKinds.
        const char* message;
        std::size_t line, column;
    } cases[] = {
        {"empty input", "", "expected 'object', 'inherited' or 'inline'", 1, 1},
        {"a binary stream", "TPF0\x06TForm1", "expected 'object', 'inherited' or 'inline'", 1, 1},
        {"no class", "object Form1:\n", "expected an identifier", 2, 1},
        {"no name before the colon", "object : TA\nend", "expected an identifier", 1, 8},
        {"unterminated object", form + "  L = 1\n", "unterminated object: 'end' is missing", 1, 1},
        {"unterminated child", form + "  object B: TB\n  L = 1\nend\n", "unterminated object: 'end' is missing", 1, 1},
        {"missing =", form + "  Left 5\nend", "expected '='", 2, 8},
        {"missing value", form + "  Left =\n", "expected a value", 3, 1},
        {"plus sign", form + "  Left = +5\nend", "expected a value", 2, 10},
        {"+ not followed by a string", form + "  S = 'a' + 5\nend", "expected a value", 2, 13},
        {"number where a property belongs", form + "  5 = 1\nend", "expected a property name or 'end'", 2, 3},
        {"dangling dot in a name", form + "  Font. = 1\nend", "expected an identifier", 2, 8},
        {"unterminated string", form + "  S = 'abc\nend", "unterminated string", 2, 7},
        {"unterminated second piece", form + "  S = 'abc' + 'x", "unterminated string", 2, 15},
        {"character code past 16 bits", form + "  S = 'a'#65536\nend", "invalid character code: #0 to #65535 expected", 2, 10},
        {"character code without digits", form + "  S = #x\nend", "invalid character code: #0 to #65535 expected", 2, 7},
        {"byte with no Windows-1250 character", form + "  S = 'ab\xE8\x81'\nend",
         "string neither UTF-8 nor Windows-1250: a byte with no character", 2, 11},
        {"identifier of 256 characters", form + "  P = " + std::string(256, 'a') + "\nend",
         "identifier longer than 255 characters", 2, 7},
        {"class name of 240 characters", "object A: " + std::string(240, 'T') + "\nend", "class name longer than 239 characters", 1, 11},
        {"unnamed child's class name of 255 characters", form + "  object " + std::string(255, 'T') + "\n  end\nend",
         "class name longer than 239 characters", 2, 10},
        {"letters after digits", form + "  L = 12ab\nend", "invalid number", 2, 7},
        {"dot without digits", form + "  L = 1.\nend", "invalid number", 2, 7},
        {"exponent without digits", form + "  L = 1e+\nend", "invalid number", 2, 7},
        {"double minus", form + "  L = --1\nend", "invalid number", 2, 7},
        {"$ without digits", form + "  L = $\nend", "invalid number", 2, 7},
        {"integer past 64 bits", form + "  L = 9223372036854775808\nend", "integer out of range", 2, 7},
        {"negative integer past 64 bits", form + "  L = -9223372036854775809\nend", "integer out of range", 2, 7},
        {"hex past 64 bits", form + "  L = $10000000000000000\nend", "integer out of range", 2, 7},
        {"float overflow", form + "  F = 1e5000\nend", "number out of range", 2, 7},
        {"float underflow", form + "  F = 1e-5000\nend", "number out of range", 2, 7},
        {"Single overflow", form + "  F = 1e39s\nend", "number out of range", 2, 7},
        {"Currency overflow", form + "  F = 922337203685477.5808c\nend", "number out of range", 2, 7},
        {"unterminated list", form + "  L = (\n    1\n", "unterminated list: ')' is missing", 2, 7},
        {"unterminated set", form + "  S = [a, b\nend\n", "expected ',' or ']'", 3, 1},
        {"set cut short", form + "  S = [a,", "unterminated set: ']' is missing", 2, 7},
        {"set element missing", form + "  S = [a, ]\nend", "expected an identifier", 2, 11},
        {"unterminated binary", form + "  B = {\n    0001\n", "unterminated binary data: '}' is missing", 2, 7},
        {"bad hex digit", form + "  B = {\n    00G1}\nend", "invalid hex digit in binary data", 3, 7},
        {"odd hex digits", form + "  B = {001}\nend", "odd number of hex digits in binary data", 2, 11},
        {"unterminated collection", form + "  C = <\n", "unterminated collection: '>' is missing", 2, 7},
        {"unterminated item", form + "  C = <\n    item\n      W = 1\n", "unterminated collection item: 'end' is missing", 3, 5},
        {"not an item", form + "  C = <\n    thing\n  end>\nend", "expected 'item' or '>'", 3, 5},
        {"object inside an item", form + "  C = <item object B: TB end end>\nend", "reserved word used as a name", 2, 13},
        {"position without ]", "object A: TA [1\nend", "expected ']'", 2, 1},
        {"position not an integer", "object A: TA [1.5]\nend", "expected an integer", 1, 15},
        {"position missing", "object A: TA []\nend", "expected an integer", 1, 15},
        {"position past 32 bits", "object A: TA [2147483648]\nend", "integer out of range", 1, 15},
        {"text after the final end", form + "end\nobject B: TB\nend\n", "unexpected text after the final 'end'", 3, 1},
        {"error column after a byte order mark", "\xEF\xBB\xBFobject A: TA\n  L 1\nend",
         "expected '='", 2, 5},
        {"lines counted across CRLF", "object A: TA\r\n  L = 1\r\n  M = )\r\nend", "expected a value", 3, 7},
        {"lines counted across lone CRs", "object A: TA\r  L = 1\r  M = )\rend", "expected a value", 3, 7},
        {"a lone CR ending the text", "object A: TA\r  Left =\r", "expected a value", 3, 1},
        {"objects nested too deep", Nested("object A: TA\n", "end\n", 5000), "nesting deeper than 100 levels", 101, 1},
        {"lists nested too deep", form + "  L = " + Nested("(", ")", 5000) + "\nend", "nesting deeper than 100 levels", 2, 106},
        {"collections nested too deep", form + "  C = " + Nested("<item C = ", "end>", 5000) + "\nend",
         "nesting deeper than 100 levels", 2, 7 + 99 * 10},
    };
    for (const auto& c : cases) {
        const auto result = ParseText(c.text);
        // The error is read below, so a text that parses after all must end the test here.
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.message) << c.name;
        EXPECT_EQ(result.error().line, c.line) << c.name;
        EXPECT_EQ(result.error().column, c.column) << c.name;
    }
}

// Any cut of a form before its final "end" is an error, never a crash or a partial tree.
TEST(ParseText, EveryTruncationIsAnError)
{
    const std::string text = Fixture("values.dfm");
    // The cuts stop short of this word's last letter, because a form that ends right after "end"
    // is complete without a line break.
    const std::size_t lastEnd = text.rfind("end");
    // An unreadable fixture gives an empty text with no "end" in it. Without this check, npos + 3
    // would wrap round to 2 and the loop would run over next to nothing.
    ASSERT_NE(lastEnd, std::string::npos);
    // Runs from the empty text up to the one that ends in "en". Each cut is a view into the
    // fixture, so no text is copied.
    for (std::size_t length = 0; length < lastEnd + 3; ++length)
        EXPECT_FALSE(ParseText(std::string_view(text).substr(0, length))) << "cut at " << length;
}

}  // namespace
}  // namespace streaming::test
