// The binary stream reader: value kinds, component prefixes, the resource header, and hostile
// input (truncation, lengths past the end, unknown types, deep nesting) with byte offsets.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"

#include <gtest/gtest.h>

namespace streaming::test {
namespace {

// Wraps the value bytes as property P of a form, reads the whole stream and dumps the value that
// came back. A failed read comes back as text with its offset and message, so a table row that
// breaks shows the reader's error in the comparison instead of ending the test.
std::string ReadValueBytes(const std::string& valueBytes)
{
    const auto form = ReadStream(Stream(Short("P") + valueBytes));
    if (!form)
        return "error at " + std::to_string(form.error().offset) + ": " + form.error().message;
    const auto properties = form.value().properties;
    return properties.empty() ? "no property" : Dump(properties[0].value);
}

TEST(ReadStream, ValueKinds)
{
    // Each row is a type code followed by its payload, with multi-byte numbers low byte first:
    // 0x00, 0x80 is 0x8000, so Int16 -32768. An Extended is eight mantissa bytes and then two of
    // sign and exponent. Currency dumps its stored integer unscaled: 0x98, 0x3A is 0x3A98, or
    // 15000. WString counts 16-bit units, and half a surrogate pair is kept as read. In the
    // Collection row the second item's order, 3, 0x2C, 0x01 (Int16 300), stands before its list
    // marker 1; one zero ends each item and a last one ends the collection.
    const struct {
        const char* name;
        std::string bytes;
        std::string value;
    } cases[] = {
        {"Int8", Bytes({2, 0x80}), "Int8 -128"},
        {"Int16", Bytes({3, 0x00, 0x80}), "Int16 -32768"},
        {"Int32 holding a small value keeps its type", Bytes({4, 5, 0, 0, 0}), "Int32 5"},
        {"Int64", Bytes({19, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "Int64 -2"},
        {"Extended 1.5", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), "Extended 1.5"},
        {"Extended negative zero", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}), "Extended -0"},
        {"Single", Bytes({15, 0, 0, 0xC0, 0x3F}), "Single 1.5"},
        {"Date", Bytes({17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), "Date 1.5"},
        {"code 21 as an 8-byte double", Bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF}), "Double -1.5"},
        {"Currency", Bytes({16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}), "Currency 15000"},
        {"String", Bytes({6, 3, "a\xE9", 0}), "String 'a\\xE9\\x00'"},
        {"short LString keeps its type", Bytes({12, 2, 0, 0, 0, "ab"}), "LString 'ab'"},
        {"WString", Bytes({18, 2, 0, 0, 0, 0x0D, 0x01, 0x3D, 0xD8}), "WString '\\u010D\\uD83D'"},
        {"Utf8String", Bytes({20, 2, 0, 0, 0, "\xC4\x8D"}), "Utf8String '\\xC4\\x8D'"},
        {"Ident", Bytes({7, Short("Owner.Table1")}), "Ident Owner.Table1"},
        {"booleans and nil in a list", Bytes({1, 8, 9, 13, 0}), "List (False, True, Nil)"},
        {"Binary", Bytes({10, 3, 0, 0, 0, 0, 1, 0xFF}), "Binary 0001FF"},
        {"Set", Bytes({11, Short("a"), Short("b_2"), 0}), "Set [a, b_2]"},
        {"empty Set", Bytes({11, 0}), "Set []"},
        {"Collection with and without order", Bytes({14, 1, Short("W"), 2, 5, 0, 3, 0x2C, 0x01, 1, 0, 0}),
         "Collection <item W = Int8 5;, item [Int16 300]>"},
    };
    // A mismatch does not stop the loop, so one run reports every broken kind by name.
    for (const auto& c : cases)
        EXPECT_EQ(ReadValueBytes(c.bytes), c.value) << c.name;
}

TEST(ReadStream, ComponentPrefixes)
{
    // A byte with high half 0xF before the class name carries flags: 1 for inherited, 2 for a
    // position, 4 for inline. The position follows the prefix as a typed integer, here 3, 0x00,
    // 0x01 for Int16 256. The two zeros after each name end that child's properties and its own
    // children, so the four are siblings.
    const std::string children = Bytes({0xF1, Short("TB"), Short("B"), 0, 0,       // inherited
                                        0xF4, Short("TC"), Short(""), 0, 0,        // inline, unnamed
                                        0xF2, 3, 0x00, 0x01, Short("TD"), Short("D"), 0, 0,  // position 256
                                        0xF0, Short("TE"), Short("E"), 0, 0});     // prefix without flags
    const auto form = ReadStream(Stream("", children));
    ASSERT_TRUE(form) << form.error().message;
    // E was written with the flagless prefix 0xF0 and dumps as a plain component; C keeps its
    // empty name.
    EXPECT_EQ(Dump(form.value()),
              "Form1: TForm1 { inherited B: TB { } inline : TC { } D: TD [Int16 256] { } E: TE { } }");
}

TEST(ReadBinaryForm, AcceptsARawStreamOrAResourceHeader)
{
    const std::string stream = Fixture("values.bin");
    const std::size_t size = stream.size();
    // The size field has four bytes, low byte first, but only the lower two are filled in, so this
    // holds for a fixture shorter than 65536 bytes.
    const std::string sizeBytes = Bytes({static_cast<int>(size & 0xFF), static_cast<int>(size >> 8), 0, 0});
    // The header is 0xFF and a two-byte resource type, a zero-terminated name, two more bytes, the
    // stream size and then the stream.
    const std::string named = Bytes({0xFF, 0x0A, 0x00, "TFORM1", 0, 0x30, 0x10, sizeBytes, stream});
    // Here the name is given as a number: 0xFF and two bytes take the place of the text and its
    // terminating zero.
    const std::string ordinal = Bytes({0xFF, 0x0A, 0x00, 0xFF, 0x01, 0x00, 0x30, 0x10, sizeBytes, stream});
    // The tree read without any header is the reference that all three files must match.
    const auto expected = ReadStream(stream);
    ASSERT_TRUE(expected);
    for (const std::string& file : {stream, named, ordinal}) {
        const auto form = ReadBinaryForm(file);
        ASSERT_TRUE(form) << form.error().message << " at " << form.error().offset;
        EXPECT_EQ(Dump(form.value()), Dump(expected.value()));
    }
}

TEST(ReadStream, MalformedInputGivesItsErrorAndOffset)
{
    // P takes a length byte and a letter, so its type byte is two past the start of the
    // properties, and a value's payload or length field starts at value + 1.
    const std::size_t value = StreamBody + 2;  // the type byte of property P
    // Each round adds five bytes: a three-byte class name, an empty name and the end of
    // properties. With no end of children written, the next component becomes a child of the one
    // before. The closing zeros balance all 10000, which leaves the depth as the only fault.
    const std::string deepComponents = [] {
        std::string bytes = "TPF0";
        for (int i = 0; i < 10000; ++i)
            bytes += Bytes({Short("TA"), 0, 0});
        return bytes + std::string(10000, '\0');
    }();
    // Offsets point at the start of the field that failed, not at the byte where data ran out: a
    // cut Int32 reports its payload, an overlong length its length field, a number that cannot be
    // held its type byte. Bad UTF-8 reports the first ill-formed sequence, so "a\xED\xA0" gives
    // value + 6, past the type, four length bytes and the good 'a'. 0x80000000 WString units take
    // 2^32 bytes, which would wrap to 0 in 32-bit arithmetic. A class name of 240 bytes has length
    // byte 0xF0, the same as a prefix, hence the limit of 239.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
        std::size_t offset;
    } cases[] = {
        {"empty", "", "missing 'TPF0' signature", 0},
        {"other signature", "TPF1" + Short("TA"), "missing 'TPF0' signature", 0},
        {"signature only", "TPF0", "unexpected end of data", 4},
        {"class name past the end", Bytes({"TPF0", 6, "TFo"}), "length past the end of data", 4},
        {"no end of properties", "TPF0" + Short("TA") + Short("A"), "unexpected end of data", 9},
        {"no end of children", "TPF0" + Short("TA") + Short("A") + '\0', "unexpected end of data", 10},
        {"byte after the end", Stream("") + '\0', "unexpected bytes after the end of the form", 19},
        {"unknown value type", Stream(Bytes({Short("P"), 22})), "unknown value type", value},
        {"end marker as a value", Stream(Bytes({Short("P"), 0})), "end marker where a value is expected", value},
        {"truncated Int32", Bytes({"TPF0", Short("TA"), Short("A"), Short("P"), 4, 1, 2}), "unexpected end of data", 12},
        {"4 GiB binary in a 20-byte stream", Bytes({"TPF0", Short("TA"), Short("A"), Short("P"), 10, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}),
         "length past the end of data", 12},
        {"4 GiB LString", Stream(Bytes({Short("P"), 12, 0xFF, 0xFF, 0xFF, 0xFF})), "length past the end of data", value + 1},
        {"WString counting units, not bytes", Stream(Bytes({Short("P"), 18, 4, 0, 0, 0, "abcd"})),
         "length past the end of data", value + 1},
        {"2 G units of WString", Stream(Bytes({Short("P"), 18, 0, 0, 0, 0x80})), "length past the end of data", value + 1},
        {"String past the end", Stream(Bytes({Short("P"), 6, 200, "ab"})), "length past the end of data", value + 1},
        {"unterminated list", Bytes({"TPF0", Short("TA"), Short("A"), Short("P"), 1, 2, 1}), "unexpected end of data", 14},
        {"unterminated set", Bytes({"TPF0", Short("TA"), Short("A"), Short("P"), 11, Short("a")}), "unexpected end of data", 14},
        {"Extended infinity", Stream(Bytes({Short("P"), 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})), "not a finite number", value},
        {"Extended subnormal", Stream(Bytes({Short("P"), 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})), "number out of range", value},
        {"Single NaN", Stream(Bytes({Short("P"), 15, 0, 0, 0xC0, 0x7F})), "not a finite number", value},
        {"Date infinity", Stream(Bytes({Short("P"), 17, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F})), "not a finite number", value},
        {"class name starting with a digit", "TPF0" + Short("1A") + Short("A") + '\0' + '\0', "invalid identifier", 4},
        {"empty class name", "TPF0" + Short("") + Short("A") + '\0' + '\0', "invalid identifier", 4},
        {"blank in a name", "TPF0" + Short("TA") + Short("A B") + '\0' + '\0', "invalid identifier", 7},
        {"double dot in a property name", Stream(Bytes({Short("a..b"), 8})), "invalid identifier", StreamBody},
        {"property named end", Stream(Bytes({Short("End"), 8})), "reserved word used as a name", StreamBody},
        {"identifier with a blank", Stream(Bytes({Short("P"), 7, Short("x y")})), "invalid identifier", value + 1},
        {"identifier True", Stream(Bytes({Short("P"), 7, Short("true")})), "reserved word used as a name", value + 1},
        {"set element with a dot", Stream(Bytes({Short("P"), 11, Short("a.b"), 0})), "invalid identifier", value + 1},
        {"invalid UTF-8", Stream(Bytes({Short("P"), 20, 3, 0, 0, 0, "a\xED\xA0"})), "invalid UTF-8 in a string", value + 6},
        {"overlong UTF-8", Stream(Bytes({Short("P"), 20, 2, 0, 0, 0, "\xC0\xAF"})), "invalid UTF-8 in a string", value + 5},
        {"unknown component flag", Stream("", Bytes({0xF8, Short("TB"), Short("B"), 0, 0})), "unknown component flags", StreamBody + 1},
        {"inherited and inline", Stream("", Bytes({0xF5, Short("TB"), Short("B"), 0, 0})), "component both inherited and inline",
         StreamBody + 1},
        {"class name of 240 bytes after a prefix", Stream("", Bytes({0xF0, Short(std::string(240, 'T')), Short("B"), 0, 0})),
         "class name longer than 239 characters", StreamBody + 2},
        {"root class name of 255 bytes after a prefix", Bytes({"TPF0", 0xF1, Short(std::string(255, 'T')), Short("A"), 0, 0}),
         "class name longer than 239 characters", 5},
        {"position not an integer", Stream("", Bytes({0xF2, 6, Short("x"), Short("TB"), Short("B"), 0, 0})), "expected an integer",
         StreamBody + 2},
        {"position as Int64", Stream("", Bytes({0xF2, 19, 1, 0, 0, 0, 0, 0, 0, 0, Short("TB"), Short("B"), 0, 0})),
         "expected an integer", StreamBody + 2},
        {"item without its list marker", Stream(Bytes({Short("P"), 14, 6, Short("x"), 0})), "expected a collection item", value + 1},
        {"item order without list marker", Stream(Bytes({Short("P"), 14, 2, 1, 0, 0})), "expected a collection item", value + 3},
        {"components nested too deep", deepComponents, "nesting deeper than 100 levels", 4 + 100 * 5},
        {"lists nested too deep", Stream(Short("P") + std::string(10000, '\x01') + std::string(10000, '\0')),
         "nesting deeper than 100 levels", value + 99},
        {"collections nested too deep", [] {
             std::string bytes;
             // Each collection opens with four bytes: its type, an item's list marker and the
             // property name P, whose value is the next collection. The form itself counts as one
             // level, so 99 collections fit and the hundredth, at value + 99 * 4, is refused.
             // Nothing closes them, but the depth limit is reached long before the data ends.
             for (int i = 0; i < 5000; ++i)
                 bytes += Bytes({14, 1, Short("P")});
             return Stream(Short("P") + bytes);
         }(),
         "nesting deeper than 100 levels", value + 99 * 4},
    };
    for (const auto& c : cases) {
        const auto result = ReadStream(c.bytes);
        // error() is read below, so a case that is wrongly accepted has to end the test here.
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.message) << c.name;
        EXPECT_EQ(result.error().offset, c.offset) << c.name;
    }
}

TEST(ReadBinaryForm, MalformedHeaderGivesItsErrorAndOffset)
{
    const std::string stream = Fixture("minimal.bin");  // 19 bytes
    // Offsets count from the start of the file, header included. With the one-letter name "T" the
    // size field is at 7 and the stream at 11. A trailing byte after the 19-byte stream is
    // therefore at 11 + 19 = 30, and a stream holding only its signature fails at 11 + 4 = 15. A
    // size is checked against the bytes that follow it: 20 is refused when 19 are left, and the
    // error points at the size field.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
        std::size_t offset;
    } cases[] = {
        {"text form", "object Form1: TForm1\nend\n", "not a binary form: expected 'TPF0' or a resource header", 0},
        {"empty", "", "not a binary form: expected 'TPF0' or a resource header", 0},
        {"resource type other than data", Bytes({0xFF, 0x0B, 0x00, "X", 0}), "invalid resource header", 1},
        {"header cut in the type", Bytes({0xFF, 0x0A}), "unexpected end of data", 1},
        {"unterminated name", Bytes({0xFF, 0x0A, 0x00, "TFORM1"}), "unexpected end of data", 9},
        {"size cut short", Bytes({0xFF, 0x0A, 0x00, "T", 0, 0x30, 0x10, 19, 0}), "unexpected end of data", 7},
        {"size past the end", Bytes({0xFF, 0x0A, 0x00, "T", 0, 0x30, 0x10, 20, 0, 0, 0, stream}), "length past the end of data", 7},
        {"4 GiB size", Bytes({0xFF, 0x0A, 0x00, "T", 0, 0x30, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, stream}), "length past the end of data", 7},
        {"bytes after the stream", Bytes({0xFF, 0x0A, 0x00, "T", 0, 0x30, 0x10, 19, 0, 0, 0, stream, 0}),
         "unexpected bytes after the end of the form", 30},
        {"stream fault counted from the file start", Bytes({0xFF, 0x0A, 0x00, "T", 0, 0x30, 0x10, 4, 0, 0, 0, "TPF0"}),
         "unexpected end of data", 15},
    };
    // As with bare streams, both message and offset must match, so a fault inside the stream
    // cannot lose the header's length unnoticed.
    for (const auto& c : cases) {
        const auto result = ReadBinaryForm(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.message) << c.name;
        EXPECT_EQ(result.error().offset, c.offset) << c.name;
    }
}

// Every cut of a valid stream is an error, never a crash or a partial tree.
TEST(ReadStream, EveryTruncationIsAnError)
{
    const std::string stream = Fixture("values.bin");
    // The cuts run from the empty stream to one byte short of the whole; the full length is left
    // out because it reads successfully.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        const auto result = ReadStream(std::string_view(stream).substr(0, length));
        ASSERT_FALSE(result) << "cut at " << length;
        // An offset equal to the length is allowed, since a field may be missing entirely at the
        // cut; a larger one would point outside the input.
        EXPECT_LE(result.error().offset, length) << "cut at " << length;
    }
}

}  // namespace
}  // namespace streaming::test
