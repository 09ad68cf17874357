// Reader of binary form streams. Each reader function opens with the rule it reads. Every length
// is checked against the bytes left before anything is allocated for it.
#include "streaming/BinaryReader.h"

#include "streaming/Extended.h"
#include "streaming/Gather.h"
#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace streaming {
namespace {

constexpr std::string_view Signature = "TPF0";

// The prefix bit that says a child position follows.
constexpr std::uint8_t PrefixChildPosition = 2;

// Where reading stopped and why; turned into an Error by the public functions.
struct Failure {
    ErrorKind kind;
    std::size_t offset;
};

[[noreturn]] void Fail(ErrorKind kind, std::size_t offset)
{
    throw Failure{kind, offset};
}

class BinaryReader {
public:
    // Reads data[begin, end); offsets in errors count from data's start.
    BinaryReader(std::string_view data, std::size_t begin, std::size_t end) : data_(data.substr(0, end)), pos_(begin) {}

    // stream = "TPF0" component
    Component ReadStream()
    {
        if (data_.substr(pos_, Signature.size()) != Signature)
            Fail(ErrorKind::MissingSignature, pos_);
        pos_ += Signature.size();
        Component form = ReadComponent(1);
        if (pos_ != data_.size())
            Fail(ErrorKind::TrailingBytes, pos_);
        return form;
    }

private:
    std::string_view data_;
    std::size_t pos_;
    Gatherer<Property> properties_;
    Gatherer<Component> children_;

    std::size_t Left() const { return data_.size() - pos_; }

    void Need(std::size_t count) const
    {
        if (Left() < count)
            Fail(ErrorKind::UnexpectedEndOfData, pos_);
    }

    std::uint8_t PeekByte() const
    {
        Need(1);
        return static_cast<std::uint8_t>(data_[pos_]);
    }

    std::uint8_t ReadByte()
    {
        const std::uint8_t byte = PeekByte();
        ++pos_;
        return byte;
    }

    // Little-endian unsigned integer of `size` bytes.
    std::uint64_t ReadUnsigned(std::size_t size)
    {
        Need(size);
        std::uint64_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = (value << 8) | static_cast<std::uint8_t>(data_[pos_ + i]);
        pos_ += size;
        return value;
    }

    std::int64_t ReadSigned(std::size_t size)
    {
        const std::uint64_t bits = ReadUnsigned(size);
        const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
        return static_cast<std::int64_t>((bits ^ sign) - sign);  // sign-extends
    }

    std::string_view ReadBytes(std::size_t count, std::size_t lengthOffset)
    {
        if (Left() < count)
            Fail(ErrorKind::LengthPastEnd, lengthOffset);
        const std::string_view bytes = data_.substr(pos_, count);
        pos_ += count;
        return bytes;
    }

    // short-string = length-byte { byte }
    std::string_view ReadShortString()
    {
        const std::size_t start = pos_;
        const std::uint8_t length = ReadByte();
        return ReadBytes(length, start);
    }

    // long-string = 4-byte-length { byte }
    std::string_view ReadLongString()
    {
        const std::size_t start = pos_;
        const auto length = static_cast<std::size_t>(ReadUnsigned(4));
        return ReadBytes(length, start);
    }

    // A short string that must pass `isValid`.
    std::string_view ReadName(bool (*isValid)(std::string_view))
    {
        const std::size_t start = pos_;
        const std::string_view name = ReadShortString();
        if (!isValid(name))
            Fail(ErrorKind::InvalidIdentifier, start);
        return name;
    }

    void CheckDepth(int depth, std::size_t at) const
    {
        if (depth > MaxDepth)
            Fail(ErrorKind::TooDeep, at);
    }

    // component = [prefix] short-string(class) short-string(name) { property } 0 { component } 0
    // prefix = 0xF0 | flags, then a typed integer when the child-position flag is set
    Component ReadComponent(int depth)
    {
        const std::size_t start = pos_;
        CheckDepth(depth, start);
        Component component;
        if ((PeekByte() & 0xF0) == 0xF0) {
            const std::uint8_t flags = ReadByte() & 0x0F;
            if ((flags & ~(FlagInherited | PrefixChildPosition | FlagInline)) != 0)
                Fail(ErrorKind::UnknownComponentFlags, start);
            if ((flags & FlagInherited) && (flags & FlagInline))
                Fail(ErrorKind::InheritedAndInline, start);
            component.flags = flags & (FlagInherited | FlagInline);
            if (flags & PrefixChildPosition)
                component.childPosition = ReadPosition(ErrorKind::ExpectedInteger);
        }
        const std::size_t classStart = pos_;
        component.className = ReadName(IsIdentifier);
        if (component.className.size() > MaxClassName)
            Fail(ErrorKind::ClassNameTooLong, classStart);
        component.name = ReadName([](std::string_view name) { return name.empty() || IsIdentifier(name); });
        component.properties = ReadProperties(depth);
        std::vector<Component>& children = children_.At(depth);
        while (PeekByte() != 0)
            children.push_back(ReadComponent(depth + 1));
        ++pos_;
        component.children = Gatherer<Component>::TakeExact(children);
        return component;
    }

    // { property } 0
    std::vector<Property> ReadProperties(int depth)
    {
        std::vector<Property>& properties = properties_.At(depth);
        while (PeekByte() != 0)
            properties.push_back(ReadProperty(depth));
        ++pos_;
        return Gatherer<Property>::TakeExact(properties);
    }

    // typed-integer = (Int8 | Int16 | Int32) payload
    Position ReadPosition(ErrorKind otherwise)
    {
        const std::size_t start = pos_;
        switch (static_cast<ValueType>(ReadByte())) {
        case ValueType::Int8: return Position{static_cast<std::int32_t>(ReadSigned(1)), IntegerWidth::Int8};
        case ValueType::Int16: return Position{static_cast<std::int32_t>(ReadSigned(2)), IntegerWidth::Int16};
        case ValueType::Int32: return Position{static_cast<std::int32_t>(ReadSigned(4)), IntegerWidth::Int32};
        default: Fail(otherwise, start);
        }
    }

    // property = short-string(dotted name) value
    Property ReadProperty(int depth)
    {
        const std::size_t start = pos_;
        const std::string_view name = ReadName(IsDottedIdentifier);
        if (IsComponentKeyword(name))
            Fail(ErrorKind::ReservedWord, start);
        return Property{std::string(name), ReadValue(depth)};
    }

    // value = type-byte payload
    Value ReadValue(int depth)
    {
        const std::size_t start = pos_;
        const std::uint8_t type = ReadByte();
        if (type > static_cast<std::uint8_t>(ValueType::Double))
            Fail(ErrorKind::UnknownValueType, start);
        switch (static_cast<ValueType>(type)) {
        case ValueType::Null: Fail(ErrorKind::UnexpectedEndMarker, start);
        case ValueType::List: {
            CheckDepth(depth + 1, start);
            List list;
            while (PeekByte() != 0)
                list.values.push_back(ReadValue(depth + 1));
            ++pos_;
            return list;
        }
        case ValueType::Int8: return Integer{ReadSigned(1), IntegerWidth::Int8};
        case ValueType::Int16: return Integer{ReadSigned(2), IntegerWidth::Int16};
        case ValueType::Int32: return Integer{ReadSigned(4), IntegerWidth::Int32};
        case ValueType::Int64: return Integer{ReadSigned(8), IntegerWidth::Int64};
        case ValueType::Currency: return Currency{ReadSigned(8)};
        case ValueType::Extended: {
            Need(10);
            const auto number = DecodeExtended(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
            if (!number)
                Fail(ErrorKind::NotFinite, start);
            // The text form cannot spell subnormal extended values exactly, so none are read.
            if (std::fpclassify(*number) == FP_SUBNORMAL)
                Fail(ErrorKind::NumberOutOfRange, start);
            pos_ += 10;
            return Float{*number, FloatKind::Extended};
        }
        case ValueType::Single: return Float{ReadFloat<float, std::uint32_t>(start), FloatKind::Single};
        case ValueType::Date: return Float{ReadFloat<double, std::uint64_t>(start), FloatKind::Date};
        case ValueType::Double: return Float{ReadFloat<double, std::uint64_t>(start), FloatKind::Double};
        case ValueType::String: return Text{std::string(ReadShortString()), TextKind::String};
        case ValueType::LString: return Text{std::string(ReadLongString()), TextKind::LString};
        case ValueType::Binary: return Binary{std::string(ReadLongString())};
        case ValueType::Ident: {
            const std::size_t nameStart = pos_;
            const std::string_view name = ReadName(IsDottedIdentifier);
            if (IsValueKeyword(name))
                Fail(ErrorKind::ReservedWord, nameStart);
            return Identifier{std::string(name)};
        }
        case ValueType::False: return Boolean{false};
        case ValueType::True: return Boolean{true};
        case ValueType::Nil: return Nil{};
        case ValueType::Set: {
            Set set;
            while (PeekByte() != 0)
                set.names.emplace_back(ReadName(IsIdentifier));
            ++pos_;
            return set;
        }
        case ValueType::Collection: {
            CheckDepth(depth + 1, start);
            Collection collection;
            while (PeekByte() != 0)
                collection.items.push_back(ReadCollectionItem(depth + 1));
            ++pos_;
            return collection;
        }
        case ValueType::WString: {
            const std::size_t lengthStart = pos_;
            const auto units = static_cast<std::size_t>(ReadUnsigned(4));
            const std::string_view bytes = ReadBytes(2 * units, lengthStart);
            WideText wide;
            wide.units.resize(units);
            for (std::size_t i = 0; i < units; ++i)
                wide.units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                      static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
            return wide;
        }
        case ValueType::Utf8String: {
            const std::size_t textStart = pos_ + 4;
            const std::string_view bytes = ReadLongString();
            const std::size_t bad = FindInvalidUtf8(bytes);
            if (bad != std::string_view::npos)
                Fail(ErrorKind::InvalidUtf8, textStart + bad);
            return Text{std::string(bytes), TextKind::Utf8String};
        }
        }
        Fail(ErrorKind::UnknownValueType, start);
    }

    template <class Float, class Bits>
    long double ReadFloat(std::size_t start)
    {
        const auto bits = static_cast<Bits>(ReadUnsigned(sizeof(Bits)));
        Float number;
        std::memcpy(&number, &bits, sizeof number);
        if (!std::isfinite(number))
            Fail(ErrorKind::NotFinite, start);
        return number;
    }

    // item = [typed-integer(order)] List { property } 0
    CollectionItem ReadCollectionItem(int depth)
    {
        CollectionItem item;
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            item.order = ReadPosition(ErrorKind::ExpectedCollectionItem);
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            Fail(ErrorKind::ExpectedCollectionItem, pos_);
        ++pos_;
        item.properties = ReadProperties(depth);
        return item;
    }
};

Result<Component> Read(std::string_view data, std::size_t begin, std::size_t end)
{
    try {
        return BinaryReader(data, begin, end).ReadStream();
    } catch (const Failure& failure) {
        Error error;
        error.kind = failure.kind;
        error.message = Describe(failure.kind);
        error.offset = failure.offset;
        return error;
    }
}

Error ErrorAt(ErrorKind kind, std::size_t offset)
{
    Error error;
    error.kind = kind;
    error.message = Describe(kind);
    error.offset = offset;
    return error;
}

}  // namespace

Result<Component> ReadStream(std::string_view bytes)
{
    return Read(bytes, 0, bytes.size());
}

// header = FF 0A 00 (name 00 | FF ordinal-word) flags(2) size(4)
Result<Component> ReadBinaryForm(std::string_view bytes)
{
    if (bytes.starts_with(Signature))
        return ReadStream(bytes);
    if (!bytes.starts_with('\xFF'))
        return ErrorAt(ErrorKind::NotABinaryForm, 0);
    if (bytes.size() < 3)
        return ErrorAt(ErrorKind::UnexpectedEndOfData, 1);
    if (bytes.substr(1, 2) != std::string_view("\x0A\x00", 2))
        return ErrorAt(ErrorKind::InvalidResourceHeader, 1);
    std::size_t pos = 3;
    if (bytes.size() > pos && bytes[pos] == '\xFF') {
        pos += 3;
    } else {
        const std::size_t zero = bytes.find('\0', pos);
        pos = zero == std::string_view::npos ? bytes.size() + 1 : zero + 1;
    }
    const std::size_t sizeOffset = pos + 2;
    if (bytes.size() < sizeOffset + 4)
        return ErrorAt(ErrorKind::UnexpectedEndOfData, std::min(sizeOffset, bytes.size()));
    std::uint32_t size = 0;
    for (std::size_t i = 4; i-- > 0;)
        size = (size << 8) | static_cast<std::uint8_t>(bytes[sizeOffset + i]);
    const std::size_t begin = sizeOffset + 4;
    if (size > bytes.size() - begin)
        return ErrorAt(ErrorKind::LengthPastEnd, sizeOffset);
    if (size < bytes.size() - begin)
        return ErrorAt(ErrorKind::TrailingBytes, begin + size);
    return Read(bytes, begin, bytes.size());
}

}  // namespace streaming
