// The binary writer's choices: types kept as read, widened when a value outgrows them, Double
// written as Extended, and trees no reader could produce refused.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace streaming::test {
namespace {

Component FormWith(Value value)
{
    Component form;
    form.className = "TForm1";
    form.name = "Form1";
    form.properties.push_back(Property{"P", std::move(value)});
    return form;
}

Value Make(ValueType type, std::int64_t integer = 0, long double number = 0, std::string bytes = {})
{
    Value value;
    value.type = type;
    value.integer = integer;
    value.number = number;
    value.bytes = std::move(bytes);
    return value;
}

TEST(WriteStream, ValueBytes)
{
    const struct {
        const char* name;
        Value value;
        std::string bytes;
    } cases[] = {
        {"Int32 holding a small value stays Int32", Make(ValueType::Int32, 5), Bytes({4, 5, 0, 0, 0})},
        {"Int8 too small for its value widens", Make(ValueType::Int8, 300), Bytes({3, 0x2C, 0x01})},
        {"Int16 too small widens to Int64", Make(ValueType::Int16, -3000000000LL),
         Bytes({19, 0x00, 0xA2, 0x2F, 0x4D, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Double is written as Extended", Make(ValueType::Double, 0, 1.5L), Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {"Single", Make(ValueType::Single, 0, 1.5L), Bytes({15, 0, 0, 0xC0, 0x3F})},
        {"String of 256 bytes becomes LString", Make(ValueType::String, 0, 0, std::string(256, 'x')),
         Bytes({12, 0, 1, 0, 0, std::string(256, 'x')})},
        {"short LString stays LString", Make(ValueType::LString, 0, 0, "ab"), Bytes({12, 2, 0, 0, 0, "ab"})},
        {"Utf8String", Make(ValueType::Utf8String, 0, 0, "\xC4\x8D"), Bytes({20, 2, 0, 0, 0, "\xC4\x8D"})},
    };
    for (const auto& c : cases) {
        const std::string stream = WriteStream(FormWith(c.value));
        EXPECT_EQ(stream, Stream(Short("P") + c.bytes)) << c.name;
        EXPECT_TRUE(ReadStream(stream)) << c.name;
    }
}

// Extended values of every scale survive writing and reading bit for bit.
TEST(WriteStream, ExtendedRoundTrip)
{
    for (const long double number : {0.0L, -0.0L, 1.0L, -1.5L, 0.1L, 1e-4000L, 3.3621031431120935063e-4932L,
                                     1.189731495357231765e+4932L, 123456789012345678.0L}) {
        const auto form = ReadStream(WriteStream(FormWith(Make(ValueType::Extended, 0, number))));
        ASSERT_TRUE(form) << form.error().message;
        const long double back = form.value().properties[0].value.number;
        EXPECT_EQ(back, number);
        EXPECT_EQ(std::signbit(back), std::signbit(number));
    }
}

TEST(WriteStream, RefusesTreesNoReaderProduces)
{
    Value longIdent = Make(ValueType::Ident, 0, 0, std::string(256, 'a'));
    Component positionless;
    positionless.className = "TA";
    positionless.flags = FlagChildPosition;
    Component classless;
    Component longClass;
    longClass.className = std::string(240, 'T');
    for (const Component& form : {FormWith(Make(ValueType::Null)), FormWith(longIdent), positionless, classless, longClass})
        EXPECT_THROW(WriteStream(form), std::invalid_argument);
}

}  // namespace
}  // namespace streaming::test
