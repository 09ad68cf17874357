// Writer of binary form streams, the inverse of the binary reader.
#include "streaming/BinaryWriter.h"

#include "streaming/Extended.h"
#include "streaming/Rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace streaming {
namespace {

// The prefix bit that says a child position follows.
constexpr std::uint8_t PrefixChildPosition = 2;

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

class BinaryWriter {
public:
    std::string Write(const Component& form)
    {
        out_ = "TPF0";
        WriteComponent(form);
        return std::move(out_);
    }

private:
    std::string out_;

    void Byte(std::uint8_t byte) { out_ += static_cast<char>(byte); }
    void Type(ValueType type) { Byte(static_cast<std::uint8_t>(type)); }

    void Unsigned(std::uint64_t value, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void ShortString(std::string_view text)
    {
        if (text.size() > MaxShortString)
            throw std::invalid_argument("name longer than 255 bytes: " + std::string(text.substr(0, 32)) + "...");
        Byte(static_cast<std::uint8_t>(text.size()));
        out_ += text;
    }

    void Length(std::size_t length)
    {
        if (length > UINT32_MAX)
            throw std::invalid_argument("value longer than 4 GiB");
        Unsigned(length, 4);
    }

    void LongString(std::string_view bytes)
    {
        Length(bytes.size());
        out_ += bytes;
    }

    // An integer in its own type, or the smallest wider one that holds it.
    void WriteInteger(std::int64_t number, IntegerWidth width)
    {
        width = std::max(width, SmallestWidth(number));
        Type(TypeOf(width));
        Unsigned(static_cast<std::uint64_t>(number), Size(width));
    }

    // A position is read only as Int8, Int16 or Int32, and always fits the last.
    void WritePosition(const Position& position)
    {
        WriteInteger(position.value, std::min(position.width, IntegerWidth::Int32));
    }

    void WriteComponent(const Component& component)
    {
        const std::uint8_t flags = static_cast<std::uint8_t>(component.flags | (component.childPosition ? PrefixChildPosition : 0));
        if (flags != 0) {
            Byte(static_cast<std::uint8_t>(0xF0 | flags));
            if (component.childPosition)
                WritePosition(*component.childPosition);
        }
        if (component.className.empty())
            throw std::invalid_argument("component without a class name");
        if (component.className.size() > MaxClassName)
            throw std::invalid_argument("class name longer than 239 bytes: " + component.className.substr(0, 32) + "...");
        ShortString(component.className);
        ShortString(component.name);
        WriteProperties(component.properties);
        for (const Component& child : component.children)
            WriteComponent(child);
        Byte(0);
    }

    void WriteProperties(const std::vector<Property>& properties)
    {
        for (const Property& property : properties)
            WriteProperty(property);
        Byte(0);
    }

    void WriteProperty(const Property& property)
    {
        if (property.name.empty())
            throw std::invalid_argument("property without a name");
        ShortString(property.name);
        WriteValue(property.value);
    }

    template <class Float, class Bits>
    void FloatBits(long double number)
    {
        const auto narrowed = static_cast<Float>(number);
        Bits bits;
        std::memcpy(&bits, &narrowed, sizeof bits);
        Unsigned(bits, sizeof bits);
    }

    void WriteValue(const Value& value)
    {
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
                           Length(wide.units.size());
                           for (const char16_t unit : wide.units)
                               Unsigned(unit, 2);
                       },
                       [&](const Identifier& identifier) {
                           Type(ValueType::Ident);
                           ShortString(identifier.name);
                       },
                       [&](const Boolean& boolean) { Type(boolean.value ? ValueType::True : ValueType::False); },
                       [&](const Nil&) { Type(ValueType::Nil); },
                       [&](const Set& set) {
                           Type(ValueType::Set);
                           for (const std::string& name : set.names) {
                               if (name.empty())
                                   throw std::invalid_argument("empty set element");
                               ShortString(name);
                           }
                           Byte(0);
                       },
                       [&](const List& list) {
                           Type(ValueType::List);
                           for (const Value& element : list.values)
                               WriteValue(element);
                           Byte(0);
                       },
                       [&](const Binary& binary) {
                           Type(ValueType::Binary);
                           LongString(binary.bytes);
                       },
                       [&](const Collection& collection) {
                           Type(ValueType::Collection);
                           for (const CollectionItem& item : collection.items) {
                               if (item.order)
                                   WritePosition(*item.order);
                               Type(ValueType::List);
                               WriteProperties(item.properties);
                           }
                           Byte(0);
                       },
                   },
                   value);
    }

    void WriteFloat(const Float& number)
    {
        switch (number.kind) {
        case FloatKind::Extended:
        case FloatKind::Double: {
            Type(ValueType::Extended);
            unsigned char bytes[10];
            EncodeExtended(number.value, bytes);
            out_.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
            break;
        }
        case FloatKind::Single:
            Type(ValueType::Single);
            FloatBits<float, std::uint32_t>(number.value);
            break;
        case FloatKind::Date:
            Type(ValueType::Date);
            FloatBits<double, std::uint64_t>(number.value);
            break;
        }
    }

    // A String of more than 255 bytes moves up to LString.
    void WriteText(const Text& text)
    {
        switch (text.kind) {
        case TextKind::String:
            if (text.bytes.size() <= MaxShortString) {
                Type(ValueType::String);
                ShortString(text.bytes);
                return;
            }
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
};

}  // namespace

std::string WriteStream(const Component& form)
{
    return BinaryWriter().Write(form);
}

}  // namespace streaming
