// Writer of binary form streams, the inverse of the binary reader.
#include "streaming/BinaryWriter.h"

#include "streaming/Extended.h"
#include "streaming/Rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace streaming {
namespace {

// The prefix bit that says a child position follows.
constexpr std::uint8_t PrefixChildPosition = 2;

// The count of bytes that WriteInteger puts after the type byte for a number of this width.
std::size_t Size(IntegerWidth width)
{
    switch (width) {
    case IntegerWidth::Int8: return 1;
    case IntegerWidth::Int16: return 2;
    case IntegerWidth::Int32: return 4;
    case IntegerWidth::Int64: return 8;
    }
    return 8;
}

// Bits must be exactly as wide as Float, because the copy takes sizeof bits bytes from the
// narrowed number. The cast rounds first, so 0.1 as a float gives 0x3DCCCCCD, which Unsigned then
// writes as CD CC CC 3D.
template <class Float, class Bits>
Bits FloatBits(long double number)
{
    const auto narrowed = static_cast<Float>(number);
    Bits bits;
    std::memcpy(&bits, &narrowed, sizeof bits);
    return bits;
}

}  // namespace

// Least significant byte first, whatever the byte order of the machine: 300 in two bytes is 2C 01.
// Signed callers cast to 64 bits first, so -2 in one byte keeps its low byte, FE. The size must
// not exceed 8, or the shift would pass the width of the value.
void StreamWriter::Unsigned(std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        Byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void StreamWriter::ShortString(std::string_view text, bool inProperty)
{
    // Checked before anything is written, since the length has a single byte: 256 would be cut to
    // 0 and the text after it read as something else.
    if (text.size() > MaxShortString)
        return Refuse(ErrorKind::NameTooLong, inProperty);
    Byte(static_cast<std::uint8_t>(text.size()));
    out_ += text;
}

// The count that goes before long data. It is in whatever unit the caller counts: bytes for
// LongString, 16-bit units for a wide string.
void StreamWriter::Length(std::size_t length)
{
    if (length > UINT32_MAX)
        return Refuse(ErrorKind::ValueTooLong, true);
    Unsigned(length, 4);
}

void StreamWriter::LongString(std::string_view bytes)
{
    Length(bytes.size());
    out_ += bytes;
}

// An integer in its own type, or the smallest wider one that holds it.
void StreamWriter::WriteInteger(std::int64_t number, IntegerWidth width)
{
    // The width can grow but not shrink, so that a small number keeps the type it was stored in: 5
    // held as Int32 still takes four bytes, while 300 held as Int8 moves up to Int16. This relies
    // on the enumerators of IntegerWidth being ordered from narrow to wide.
    width = std::max(width, SmallestWidth(number));
    Type(TypeOf(width));
    Unsigned(static_cast<std::uint64_t>(number), Size(width));
}

// A position is read only as Int8, Int16 or Int32, and always fits the last.
void StreamWriter::WritePosition(const Position& position)
{
    WriteInteger(position.value, std::min(position.width, IntegerWidth::Int32));
}

// The 0 that ends a component's properties, before its first child or its own end.
void StreamWriter::EndProperties()
{
    // The outermost component has no parent to close, hence the test for empty. The flag makes
    // later calls do nothing, so a second child does not write another 0, which would end the
    // parent's list of children.
    if (!propertiesEnded_.empty() && !propertiesEnded_.back()) {
        Byte(0);
        propertiesEnded_.back() = true;
    }
}

void StreamWriter::BeginComponent(const ComponentHead& head)
{
    // Must come before the push: it works on the last open component, which is still the parent
    // here.
    EndProperties();
    components_.push_back(head);
    propertiesEnded_.push_back(false);
    Enter(false);
    // A refused head returns only after both stacks have grown, so the pops in EndComponent still
    // match.
    if (!Allowed(head))
        return;
    // The prefix byte is left out when there is nothing to say. With head.flags 1 and a child
    // position, flags is 1 | 2 = 3, so the byte is F3 and the position follows it, before the
    // class name.
    const std::uint8_t flags = static_cast<std::uint8_t>(head.flags | (head.childPosition ? PrefixChildPosition : 0));
    if (flags != 0) {
        Byte(static_cast<std::uint8_t>(0xF0 | flags));
        if (head.childPosition)
            WritePosition(*head.childPosition);
    }
    ShortString(head.className, false);
    ShortString(head.name, false);
}

void StreamWriter::EndComponent()
{
    // A component without children gets two zeros here, one for its properties and one for its
    // children. One with children had the first written by BeginComponent of its first child, and
    // gets only the second. The pops come last because EndProperties reads the flag of this
    // component.
    EndProperties();
    Byte(0);
    components_.pop_back();
    propertiesEnded_.pop_back();
    Leave();
    Spill();
}

void StreamWriter::Property(std::string_view name)
{
    property_ = name;
    if (AllowedProperty(name))
        ShortString(name, true);
}

void StreamWriter::Scalar(const Value& value)
{
    // Lists and collections come back to this writer as separate calls, such as BeginList and
    // EndList, so the visitor below has empty branches for them just to cover every alternative.
    if (std::holds_alternative<List>(value) || std::holds_alternative<Collection>(value))
        return HandOverValue(value, *this);
    if (!Allowed(value))
        return;
    std::visit(Overloaded{
                   [&](const Integer& integer) { WriteInteger(integer.value, integer.width); },
                   [&](const Float& number) { WriteFloat(number); },
                   [&](const Currency& currency) {
                       Type(ValueType::Currency);
                       Unsigned(static_cast<std::uint64_t>(currency.scaled), 8);
                   },
                   [&](const Text& text) { WriteText(text); },
                   [&](const WideText& wide) {
                       Type(ValueType::WString);
                       // Counts units, not bytes: three units give a length of 3 and then six
                       // bytes.
                       Length(wide.units.size());
                       for (const char16_t unit : wide.units)
                           Unsigned(unit, 2);
                   },
                   [&](const Identifier& identifier) {
                       Type(ValueType::Ident);
                       ShortString(identifier.name, true);
                   },
                   [&](const Boolean& boolean) { Type(boolean.value ? ValueType::True : ValueType::False); },
                   [&](const Nil&) { Type(ValueType::Nil); },
                   [&](const Set& set) {
                       Type(ValueType::Set);
                       // A set has no count. Its names follow each other as short strings, and a
                       // zero length byte ends them, so an empty set is the type byte and a 0.
                       for (const std::string_view name : set.names)
                           ShortString(name, true);
                       Byte(0);
                   },
                   [&](const List&) {},  // handed over as events above
                   [&](const Binary& binary) {
                       Type(ValueType::Binary);
                       LongString(binary.bytes);
                   },
                   [&](const Collection&) {},
               },
               value);
    Spill();
}

void StreamWriter::BeginList()
{
    Enter(true);
    Type(ValueType::List);
}

void StreamWriter::EndList()
{
    // The 0 stands where the type byte of another value would be, which is how the end is known
    // without a count.
    Byte(0);
    Leave();
}

void StreamWriter::BeginCollection()
{
    Enter(true);
    Type(ValueType::Collection);
}

// An item is an optional integer, a List type byte and then its properties, closed by the 0 of
// EndItem. The collection has a further 0 of its own, so one empty item without an order is
// Collection, List, 0, 0.
void StreamWriter::BeginItem(const std::optional<Position>& order)
{
    if (order)
        WritePosition(*order);
    Type(ValueType::List);
}

void StreamWriter::EndItem()
{
    Byte(0);
}

void StreamWriter::EndCollection()
{
    Byte(0);
    Leave();
}

void StreamWriter::WriteFloat(const Float& number)
{
    switch (number.kind) {
    case FloatKind::Extended:
    case FloatKind::Double: {
        Type(ValueType::Extended);
        // The ten bytes are built by EncodeExtended rather than copied from the long double, whose
        // size and layout differ between platforms.
        unsigned char bytes[10];
        if (!EncodeExtended(number.value, bytes))
            return Refuse(ErrorKind::NumberOutOfRange, true);
        out_.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
        break;
    }
    case FloatKind::Single:
        Type(ValueType::Single);
        Unsigned(FloatBits<float, std::uint32_t>(number.value), 4);
        break;
    case FloatKind::Date:
        Type(ValueType::Date);
        Unsigned(FloatBits<double, std::uint64_t>(number.value), 8);
        break;
    }
}

// A String of more than 255 bytes moves up to LString.
void StreamWriter::WriteText(const Text& text)
{
    switch (text.kind) {
    case TextKind::String:
        if (text.bytes.size() <= MaxShortString) {
            Type(ValueType::String);
            ShortString(text.bytes, true);
            return;
        }
        // A String of 300 bytes lands here and becomes an LString with the length 2C 01 00 00.
        [[fallthrough]];
    case TextKind::LString:
        Type(ValueType::LString);
        LongString(text.bytes);
        return;
    case TextKind::Utf8String:
        Type(ValueType::Utf8String);
        LongString(text.bytes);
        return;
    }
}

// The walk over the tree reports no failure itself: a refusal shows up in the result of Finish. No
// spill function is given, so the whole stream stays in memory until then.
Result<std::string> StreamOf(const Component& form)
{
    StreamWriter writer;
    HandOver(form, writer);
    return writer.Finish();
}

std::string WriteStream(const Component& form)
{
    // The tree must be one that StreamOf accepts, as the error is not passed on to the caller.
    return StreamOf(form).value();
}

}  // namespace streaming
