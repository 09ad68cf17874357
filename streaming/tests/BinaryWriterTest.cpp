// The binary writer's choices: types kept as read, widened when a value outgrows them, Double
// written as Extended, and trees no reader could produce refused.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace streaming::test {
namespace {

Component FormWith(Value value, std::string_view propertyName = "P")
{
    Component form;
    form.className = "TForm1";
    form.name = "Form1";
    form.properties = Kept().Keep({Property{propertyName, std::move(value)}});
    return form;
}

TEST(WriteStream, ValueBytes)
{
    const struct {
        const char* name;
        Value value;
        std::string bytes;
    } cases[] = {
        {"Int32 holding a small value stays Int32", Integer{5, IntegerWidth::Int32}, Bytes({4, 5, 0, 0, 0})},
        {"Int8 too small for its value widens", Integer{300, IntegerWidth::Int8}, Bytes({3, 0x2C, 0x01})},
        {"Int16 too small widens to Int64", Integer{-3000000000LL, IntegerWidth::Int16},
         Bytes({19, 0x00, 0xA2, 0x2F, 0x4D, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Double is written as Extended", Float{1.5L, FloatKind::Double}, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {"Single", Float{1.5L, FloatKind::Single}, Bytes({15, 0, 0, 0xC0, 0x3F})},
        {"String of 256 bytes becomes LString", Text{Kept().Keep(std::string(256, 'x')), TextKind::String},
         Bytes({12, 0, 1, 0, 0, std::string(256, 'x')})},
        {"short LString stays LString", Text{"ab", TextKind::LString}, Bytes({12, 2, 0, 0, 0, "ab"})},
        {"Utf8String", Text{"\xC4\x8D", TextKind::Utf8String}, Bytes({20, 2, 0, 0, 0, "\xC4\x8D"})},
    };
    for (const auto& c : cases) {
        const std::string stream = WriteStream(FormWith(CopyOf(c.value)));
        EXPECT_EQ(stream, Stream(Short("P") + c.bytes)) << c.name;
        EXPECT_TRUE(ReadStream(stream)) << c.name;
    }
}

// Extended values of every scale survive writing and reading bit for bit.
TEST(WriteStream, ExtendedRoundTrip)
{
    for (const long double number : {0.0L, -0.0L, 1.0L, -1.5L, ExtendedOf(0xCCCCCCCCCCCCCCCD, -67) /* 0.1 */,
                                     ExtendedOf(0x9C3D73864F3805C0, -13351) /* 1e-4000 */, ExtendedOf(1, -16382) /* least normal */,
                                     ExtendedOf(UINT64_MAX, 16320) /* greatest */, 123456789012345678.0L}) {
        const auto form = ReadStream(WriteStream(FormWith(Float{number, FloatKind::Extended})));
        ASSERT_TRUE(form) << form.error().message;
        const long double back = std::get<Float>(form.value().properties[0].value).value;
        EXPECT_EQ(back, number);
        EXPECT_EQ(std::signbit(back), std::signbit(number));
    }
}

// A long double may hold more than an Extended value's 64-bit mantissa: it is stored rounded to
// the nearest, ties to even (beyond Extended's range it is refused, below).
TEST(WriteStream, ExtendedIsRoundedToNearest)
{
    const long double halfUnit = std::ldexp(1.0L, -64);  // half a last bit of 1's mantissa
    struct Case {
        long double value;
        std::string bytes;
    };
    const Case cases[] = {
        {1 + halfUnit, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {1 + (halfUnit + std::ldexp(1.0L, -100)), Bytes({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {1 + 3 * halfUnit, Bytes({2, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteStream(FormWith(Float{c.value, FloatKind::Extended})), Stream(Short("P") + Bytes({5, c.bytes})));
}

// A Null value or a child-position flag without a position cannot be built; what can be built
// and still not written is refused with its kind and the path to it.
TEST(WriteStream, RefusesTreesNoReaderProduces)
{
    Component classless;
    Component longClass;
    longClass.className = Kept().Keep(std::string(240, 'T'));
    Component unnamedProperty = FormWith(Nil{}, "");
    Component nested = FormWith(Nil{});
    Component child;
    child.className = "TPanel";
    child.properties = Kept().Keep({Property{"Items", List{Kept().Keep({Value{Identifier{Kept().Keep(std::string(256, 'a'))}}})}}});
    nested.children = Kept().Keep({std::move(child)});
    const struct {
        const char* name;
        Component form;
        ErrorKind kind;
        std::string path;
    } cases[] = {
        {"identifier of 256 bytes", FormWith(Identifier{Kept().Keep(std::string(256, 'a'))}), ErrorKind::NameTooLong, "Form1.P"},
        {"empty set element", FormWith(Set{Kept().Keep<std::string_view>({"a", ""})}), ErrorKind::EmptySetElement, "Form1.P"},
        {"no class name", std::move(classless), ErrorKind::MissingClassName, "<>"},
        {"class name of 240 bytes", std::move(longClass), ErrorKind::ClassNameTooLong, "<" + std::string(240, 'T') + ">"},
        {"property without a name", std::move(unnamedProperty), ErrorKind::MissingPropertyName, "Form1"},
        {"inside a list of an unnamed child", CopyOf(nested), ErrorKind::NameTooLong, "Form1.<TPanel>.Items"},
        // the greatest Extended value and half its last bit: infinite, or rounding to it
        {"Extended beyond its range", FormWith(Float{ExtendedOf(UINT64_MAX, 16320) + ExtendedOf(1, 16319), FloatKind::Extended}),
         ErrorKind::NumberOutOfRange, "Form1.P"},
    };
    for (const auto& c : cases) {
        const auto stream = StreamOf(c.form);
        ASSERT_FALSE(stream) << c.name;
        EXPECT_EQ(stream.error().kind, c.kind) << c.name;
        EXPECT_EQ(stream.error().message, Describe(c.kind)) << c.name;
        EXPECT_EQ(stream.error().path, c.path) << c.name;
    }
    EXPECT_EQ(ErrorLine("out.bin", StreamOf(nested).error()), "out.bin: Form1.<TPanel>.Items: name longer than 255 bytes");
}

// A position is written in its own width, but never wider than the Int32 the readers take.
TEST(WriteStream, PositionsKeepTheirWidthUpToInt32)
{
    Component form = FormWith(Collection{Kept().Keep({CollectionItem{Position{5, IntegerWidth::Int16}, {}}})});
    Component child;
    child.className = "TB";
    child.childPosition = Position{7, IntegerWidth::Int64};
    form.children = Kept().Keep({std::move(child)});
    const std::string stream = WriteStream(form);
    EXPECT_EQ(stream, Stream(Short("P") + Bytes({14, 3, 5, 0, 1, 0, 0}), Bytes({0xF2, 4, 7, 0, 0, 0, Short("TB"), Short(""), 0, 0})));
    const auto read = ReadStream(stream);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(Dump(read.value()), "Form1: TForm1 { P = Collection <item [Int16 5]>; : TB [Int32 7] { } }");
}

}  // namespace
}  // namespace streaming::test
