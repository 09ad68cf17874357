// Writer of binary form streams, the inverse of the binary reader.
#include "streaming/BinaryWriter.h"

#include "streaming/Extended.h"
#include "streaming/Rules.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace streaming {
namespace {

bool Fits(std::int64_t number, ValueType type)
{
    switch (type) {
    case ValueType::Int8: return number >= INT8_MIN && number <= INT8_MAX;
    case ValueType::Int16: return number >= INT16_MIN && number <= INT16_MAX;
    case ValueType::Int32: return number >= INT32_MIN && number <= INT32_MAX;
    default: return true;
    }
}

std::size_t IntegerSize(ValueType type)
{
    switch (type) {
    case ValueType::Int8: return 1;
    case ValueType::Int16: return 2;
    case ValueType::Int32: return 4;
    default: return 8;
    }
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
    void Integer(ValueType type, std::int64_t number)
    {
        while (!Fits(number, type))
            type = type == ValueType::Int8 ? ValueType::Int16 : type == ValueType::Int16 ? ValueType::Int32 : ValueType::Int64;
        Type(type);
        Unsigned(static_cast<std::uint64_t>(number), IntegerSize(type));
    }

    void TypedInteger(const std::optional<Value>& value, const char* what)
    {
        if (!value || (value->type != ValueType::Int8 && value->type != ValueType::Int16 && value->type != ValueType::Int32) ||
            !Fits(value->integer, ValueType::Int32))
            throw std::invalid_argument(std::string(what) + " is not a 32-bit integer");
        Integer(value->type, value->integer);
    }

    void WriteComponent(const Component& component)
    {
        if (component.flags != 0) {
            Byte(static_cast<std::uint8_t>(0xF0 | component.flags));
            if (component.flags & FlagChildPosition)
                TypedInteger(component.childPosition, "child position");
        }
        if (component.className.empty())
            throw std::invalid_argument("component without a class name");
        if (component.className.size() > MaxClassName)
            throw std::invalid_argument("class name longer than 239 bytes: " + component.className.substr(0, 32) + "...");
        ShortString(component.className);
        ShortString(component.name);
        for (const Property& property : component.properties)
            WriteProperty(property);
        Byte(0);
        for (const Component& child : component.children)
            WriteComponent(child);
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
        switch (value.type) {
        case ValueType::Null:
            throw std::invalid_argument("a Null value cannot be written");
        case ValueType::List:
            Type(ValueType::List);
            for (const Value& element : value.list)
                WriteValue(element);
            Byte(0);
            break;
        case ValueType::Int8:
        case ValueType::Int16:
        case ValueType::Int32:
        case ValueType::Int64: Integer(value.type, value.integer); break;
        case ValueType::Extended:
        case ValueType::Double: {
            Type(ValueType::Extended);
            unsigned char bytes[10];
            EncodeExtended(value.number, bytes);
            out_.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
            break;
        }
        case ValueType::Single:
            Type(ValueType::Single);
            FloatBits<float, std::uint32_t>(value.number);
            break;
        case ValueType::Date:
            Type(ValueType::Date);
            FloatBits<double, std::uint64_t>(value.number);
            break;
        case ValueType::Currency:
            Type(ValueType::Currency);
            Unsigned(static_cast<std::uint64_t>(value.integer), 8);
            break;
        case ValueType::String:
            if (value.bytes.size() <= MaxShortString) {
                Type(ValueType::String);
                ShortString(value.bytes);
                break;
            }
            [[fallthrough]];
        case ValueType::LString:
            Type(ValueType::LString);
            LongString(value.bytes);
            break;
        case ValueType::Ident:
            Type(ValueType::Ident);
            ShortString(value.bytes);
            break;
        case ValueType::False:
        case ValueType::True:
        case ValueType::Nil: Type(value.type); break;
        case ValueType::Binary:
            Type(ValueType::Binary);
            LongString(value.bytes);
            break;
        case ValueType::Set:
            Type(ValueType::Set);
            for (const std::string& identifier : value.identifiers) {
                if (identifier.empty())
                    throw std::invalid_argument("empty set element");
                ShortString(identifier);
            }
            Byte(0);
            break;
        case ValueType::Collection:
            Type(ValueType::Collection);
            for (const CollectionItem& item : value.items) {
                if (item.order)
                    TypedInteger(item.order, "collection item order");
                Type(ValueType::List);
                for (const Property& property : item.properties)
                    WriteProperty(property);
                Byte(0);
            }
            Byte(0);
            break;
        case ValueType::WString:
            Type(ValueType::WString);
            Length(value.wide.size());
            for (const char16_t unit : value.wide)
                Unsigned(unit, 2);
            break;
        case ValueType::Utf8String:
            Type(ValueType::Utf8String);
            LongString(value.bytes);
            break;
        }
    }
};

}  // namespace

std::string WriteStream(const Component& form)
{
    return BinaryWriter().Write(form);
}

}  // namespace streaming
