// Stored values as plain types: the edges of the ranges, and texts in every string kind.
#include "TestSupport.h"
#include "streaming/Conversions.h"

#include <gtest/gtest.h>

namespace streaming {
namespace {

// The converted value as text, or "error: " and the message.
template <class T>
std::string Outcome(const Result<T>& result)
{
    // Success and failure become one string, so a table can hold both kinds of outcome in the same
    // column.
    if (!result)
        return "error: " + result.error().message;
    // The branch must be chosen at compile time: std::to_string has no overload for a string, so
    // an ordinary if would not compile for text results.
    if constexpr (std::is_same_v<T, std::string>)
        return result.value();
    else
        return std::to_string(result.value());
}

TEST(Conversions, IntegersAtTheEdgesOfTheirRanges)
{
    // Both bounds belong to the range, so each is tested together with its neighbour outside:
    // 32767 passes and 32768 fails. The range's message names its bounds, while ToInt32 reports
    // only the value.
    const IntRange position{-32768, 32767};
    const struct {
        const char* name;
        std::string outcome;
        std::string expected;
    } cases[] = {
        {"lowest position", Outcome(position(Value{Integer{-32768}})), "-32768"},
        {"highest position", Outcome(position(Value{Integer{32767}})), "32767"},
        {"below", Outcome(position(Value{Integer{-32769}})), "error: -32769 is out of range -32768..32767"},
        {"above", Outcome(position(Value{Integer{32768}})), "error: 32768 is out of range -32768..32767"},
        {"a range takes only integers", Outcome(position(Value{Text{"1"}})), "error: expected an integer, found String"},
        {"32-bit top", Outcome(ToInt32(Value{Integer{2147483647}})), "2147483647"},
        {"32-bit bottom", Outcome(ToInt32(Value{Integer{-2147483648LL}})), "-2147483648"},
        {"past 32 bits", Outcome(ToInt32(Value{Integer{2147483648LL}})), "error: 2147483648 is out of range"},
        {"smallest positive", Outcome(ToPositive(Value{Integer{1}})), "1"},
        {"zero is not positive", Outcome(ToPositive(Value{Integer{0}})), "error: 0 is not positive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.outcome, c.expected) << c.name;
}

TEST(Conversions, TextsOfEveryKindBecomeUtf8)
{
    const struct {
        const char* name;
        Value value;
        std::string expected;
    } cases[] = {
        {"wide, with a pair for a character past U+FFFF", WideText{u"\u010D\U0001F600"}, "\u010D\U0001F600"},
        {"wide, half a pair", WideText{test::Kept().Keep(std::u16string(1, u'\xD83D') + u"x")}, "error: unpaired surrogate in a wide string"},
        {"UTF-8 string", Text{"\xC4\x8D", TextKind::Utf8String}, "\u010D"},
        {"UTF-8 string, ill-formed", Text{"\xC4", TextKind::Utf8String}, "error: invalid UTF-8 in a string"},
        {"8-bit, well-formed UTF-8", Text{"\xC4\x8D", TextKind::String}, "\u010D"},
        {"8-bit, Windows-1250", Text{"\x80\x8A\x9E\xA0\xFF", TextKind::String}, "\u20AC\u0160\u017E\u00A0\u02D9"},
        {"long 8-bit, Windows-1250", Text{test::Kept().Keep(std::string(300, '\xE8')), TextKind::LString}, [] {
             // 0xE8 opens a multi-byte UTF-8 sequence but is followed by another 0xE8, so the text
             // falls back to Windows-1250, where it is U+010D. The 300 bytes grow to 600 in UTF-8.
             std::string letters;
             for (int i = 0; i < 300; ++i)
                 letters += "\u010D";
             return letters;
         }()},
        {"a list is no text", List{}, "error: expected a string, found List"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(ToText(c.value)), c.expected) << c.name;

    // The five bytes that Windows-1250 leaves undefined are refused, never replaced.
    const std::pair<const char*, const char*> undefined[] = {
        {"\x81", "0x81"}, {"\x83", "0x83"}, {"\x88", "0x88"}, {"\x90", "0x90"}, {"\x98", "0x98"}};
    // None of these bytes can follow "ab" in UTF-8, so each text reaches the Windows-1250 step.
    // The offset counts from zero, which puts the byte at 2.
    for (const auto& [byte, hex] : undefined)
        EXPECT_EQ(Outcome(ToText(Value{Text{std::string("ab") + byte, TextKind::String}})),
                  std::string("error: not UTF-8, and byte ") + hex + " at offset 2 is no Windows-1250 character");
}

}  // namespace
}  // namespace streaming
