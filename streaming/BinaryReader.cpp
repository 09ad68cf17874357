// Reader of binary form streams. Each reader function opens with the rule it reads. Every length
// is checked against the bytes left before anything is allocated for it.
#include "streaming/BinaryReader.h"

#include "streaming/Extended.h"
#include "streaming/TreeBuilder.h"
#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <algorithm>
#include <bit>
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

// Unwinds the whole read to its entry point, which turns the failure into an Error.
[[noreturn]] void StopReading(ErrorKind kind, std::size_t offset)
{
    throw Failure{kind, offset};
}

// Hands what it reads to a Sink: the TreeBuilder, or any FormSink.
template <class Sink>
class BinaryReader {
public:
    // Reads data[begin, end); offsets in errors count from data's start.
    BinaryReader(std::string_view data, std::size_t begin, std::size_t end, Sink& sink)
        : data_(data.substr(0, end)), pos_(begin), sink_(sink)
    {
    }

    // stream = "TPF0" component
    void ReadStream()
    {
        if (data_.substr(pos_, Signature.size()) != Signature)
            StopReading(ErrorKind::MissingSignature, pos_);
        pos_ += Signature.size();
        ReadComponent(1);
        if (pos_ != data_.size())
            StopReading(ErrorKind::TrailingBytes, pos_);
    }

private:
    std::string_view data_;
    std::size_t pos_;
    Sink& sink_;
    // The units of the last wide string and the names of the last set, which their values view.
    std::u16string wide_;
    std::vector<std::string_view> names_;

    std::size_t Left() const { return data_.size() - pos_; }

    void Need(std::size_t count) const
    {
        if (Left() < count)
            StopReading(ErrorKind::UnexpectedEndOfData, pos_);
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

    // A little-endian integer of its own size.
    template <class Integer>
    Integer Read()
    {
        Need(sizeof(Integer));
        Integer value;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, data_.data() + pos_, sizeof value);
        } else {
            std::uint64_t bits = 0;
            for (std::size_t i = sizeof value; i-- > 0;)
                bits = (bits << 8) | static_cast<std::uint8_t>(data_[pos_ + i]);
            value = static_cast<Integer>(bits);
        }
        pos_ += sizeof value;
        return value;
    }

    // `count` is 64-bit so that a stored 32-bit length, doubled for UTF-16, cannot wrap where
    // size_t is 32-bit.
    std::string_view ReadBytes(std::uint64_t count, std::size_t lengthOffset)
    {
        if (Left() < count)
            StopReading(ErrorKind::LengthPastEnd, lengthOffset);
        const std::string_view bytes = data_.substr(pos_, static_cast<std::size_t>(count));
        pos_ += static_cast<std::size_t>(count);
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
        return ReadBytes(Read<std::uint32_t>(), start);
    }

    // A short string that must pass `isValid`.
    std::string_view ReadName(bool (*isValid)(std::string_view))
    {
        const std::size_t start = pos_;
        const std::string_view name = ReadShortString();
        if (!isValid(name))
            StopReading(ErrorKind::InvalidIdentifier, start);
        return name;
    }

    void CheckDepth(int depth, std::size_t at) const
    {
        if (depth > MaxDepth)
            StopReading(ErrorKind::TooDeep, at);
    }

    // component = [prefix] short-string(class) short-string(name) { property } 0 { component } 0
    // prefix = 0xF0 | flags, then a typed integer when the child-position flag is set
    void ReadComponent(int depth)
    {
        const std::size_t start = pos_;
        CheckDepth(depth, start);
        ComponentHead head;
        if ((PeekByte() & 0xF0) == 0xF0) {
            const std::uint8_t flags = ReadByte() & 0x0F;
            if ((flags & ~(FlagInherited | PrefixChildPosition | FlagInline)) != 0)
                StopReading(ErrorKind::UnknownComponentFlags, start);
            if ((flags & FlagInherited) && (flags & FlagInline))
                StopReading(ErrorKind::InheritedAndInline, start);
            head.flags = flags & (FlagInherited | FlagInline);
            if (flags & PrefixChildPosition)
                head.childPosition = ReadPosition(ErrorKind::ExpectedInteger);
        }
        const std::size_t classStart = pos_;
        head.className = ReadName(IsIdentifier);
        if (head.className.size() > MaxClassName)
            StopReading(ErrorKind::ClassNameTooLong, classStart);
        head.name = ReadName([](std::string_view name) { return name.empty() || IsIdentifier(name); });
        sink_.BeginComponent(head);
        ReadProperties(depth);
        while (PeekByte() != 0)
            ReadComponent(depth + 1);
        ++pos_;
        sink_.EndComponent();
    }

    // { property } 0
    void ReadProperties(int depth)
    {
        while (PeekByte() != 0)
            ReadProperty(depth);
        ++pos_;
    }

    // typed-integer = (Int8 | Int16 | Int32) payload
    Position ReadPosition(ErrorKind otherwise)
    {
        const std::size_t start = pos_;
        switch (static_cast<ValueType>(ReadByte())) {
        case ValueType::Int8: return Position{Read<std::int8_t>(), IntegerWidth::Int8};
        case ValueType::Int16: return Position{Read<std::int16_t>(), IntegerWidth::Int16};
        case ValueType::Int32: return Position{Read<std::int32_t>(), IntegerWidth::Int32};
        default: StopReading(otherwise, start);
        }
    }

    // property = short-string(dotted name) value
    void ReadProperty(int depth)
    {
        const std::size_t start = pos_;
        const std::string_view name = ReadName(IsDottedIdentifier);
        if (IsComponentKeyword(name))
            StopReading(ErrorKind::ReservedWord, start);
        sink_.Property(name);
        ReadValue(depth);
    }

    // value = type-byte payload. Lists and collections are handed over as they are read, any
    // other value whole.
    void ReadValue(int depth)
    {
        const std::uint8_t type = PeekByte();
        if (type == static_cast<std::uint8_t>(ValueType::List) || type == static_cast<std::uint8_t>(ValueType::Collection))
            ReadListOrCollection(depth);
        else
            sink_.Scalar(ReadScalar());
    }

    // Apart from ReadValue, which is inlined where a property is read: only this part recurses.
    [[gnu::noinline]] void ReadListOrCollection(int depth)
    {
        if (PeekByte() == static_cast<std::uint8_t>(ValueType::List)) {
            const std::size_t start = pos_++;
            CheckDepth(depth + 1, start);
            sink_.BeginList();
            while (PeekByte() != 0)
                ReadValue(depth + 1);
            ++pos_;
            sink_.EndList();
        } else if (PeekByte() == static_cast<std::uint8_t>(ValueType::Collection)) {
            const std::size_t start = pos_++;
            CheckDepth(depth + 1, start);
            sink_.BeginCollection();
            while (PeekByte() != 0)
                ReadCollectionItem(depth + 1);
            ++pos_;
            sink_.EndCollection();
        }
    }

    Value ReadScalar()
    {
        const std::size_t start = pos_;
        const std::uint8_t type = ReadByte();
        if (type > static_cast<std::uint8_t>(ValueType::Double))
            StopReading(ErrorKind::UnknownValueType, start);
        switch (static_cast<ValueType>(type)) {
        case ValueType::Null: StopReading(ErrorKind::UnexpectedEndMarker, start);
        case ValueType::List:
        case ValueType::Collection: break;  // read by ReadValue
        case ValueType::Int8: return Integer{Read<std::int8_t>(), IntegerWidth::Int8};
        case ValueType::Int16: return Integer{Read<std::int16_t>(), IntegerWidth::Int16};
        case ValueType::Int32: return Integer{Read<std::int32_t>(), IntegerWidth::Int32};
        case ValueType::Int64: return Integer{Read<std::int64_t>(), IntegerWidth::Int64};
        case ValueType::Currency: return Currency{Read<std::int64_t>()};
        case ValueType::Extended: {
            Need(10);
            const auto number = DecodeExtended(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
            if (!number)
                StopReading(ErrorKind::NotFinite, start);
            // The text form cannot spell subnormal extended values exactly, so none are read.
            if (std::fpclassify(*number) == FP_SUBNORMAL)
                StopReading(ErrorKind::NumberOutOfRange, start);
            pos_ += 10;
            return Float{*number, FloatKind::Extended};
        }
        case ValueType::Single: return Float{ReadFloat<float, std::uint32_t>(start), FloatKind::Single};
        case ValueType::Date: return Float{ReadFloat<double, std::uint64_t>(start), FloatKind::Date};
        case ValueType::Double: return Float{ReadFloat<double, std::uint64_t>(start), FloatKind::Double};
        case ValueType::String: return EightBitText(ReadShortString(), TextKind::String);
        case ValueType::LString: return EightBitText(ReadLongString(), TextKind::LString);
        case ValueType::Binary: return Binary{ReadLongString()};
        case ValueType::Ident: {
            const std::size_t nameStart = pos_;
            const std::string_view name = ReadName(IsDottedIdentifier);
            if (IsValueKeyword(name))
                StopReading(ErrorKind::ReservedWord, nameStart);
            return Identifier{name};
        }
        case ValueType::False: return Boolean{false};
        case ValueType::True: return Boolean{true};
        case ValueType::Nil: return Nil{};
        case ValueType::Set: {
            names_.clear();
            while (PeekByte() != 0)
                names_.push_back(ReadName(IsIdentifier));
            ++pos_;
            return Set{names_};
        }
        case ValueType::WString: {
            const std::size_t lengthStart = pos_;
            const std::size_t units = Read<std::uint32_t>();
            const std::string_view bytes = ReadBytes(2 * std::uint64_t{units}, lengthStart);
            wide_.resize(units);
            for (std::size_t i = 0; i < units; ++i)
                wide_[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                 static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
            return WideText{wide_};
        }
        case ValueType::Utf8String: {
            const std::size_t textStart = pos_ + 4;
            const std::string_view bytes = ReadLongString();
            const std::size_t bad = FindInvalidUtf8(bytes);
            if (bad != std::string_view::npos)
                StopReading(ErrorKind::InvalidUtf8, textStart + bad);
            return Text{bytes, TextKind::Utf8String};
        }
        }
        StopReading(ErrorKind::UnknownValueType, start);
    }

    // An 8-bit string just read, which must be text as the window reads it (DecodeEightBit).
    Text EightBitText(std::string_view bytes, TextKind kind) const
    {
        const std::size_t undefined = FindUndefinedEightBit(bytes);
        if (undefined != std::string_view::npos)
            StopReading(ErrorKind::NotWindows1250, pos_ - bytes.size() + undefined);
        return Text{bytes, kind};
    }

    template <class Float, class Bits>
    long double ReadFloat(std::size_t start)
    {
        const auto bits = Read<Bits>();
        Float number;
        std::memcpy(&number, &bits, sizeof number);
        if (!std::isfinite(number))
            StopReading(ErrorKind::NotFinite, start);
        return number;
    }

    // item = [typed-integer(order)] List { property } 0
    void ReadCollectionItem(int depth)
    {
        std::optional<Position> order;
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            order = ReadPosition(ErrorKind::ExpectedCollectionItem);
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            StopReading(ErrorKind::ExpectedCollectionItem, pos_);
        ++pos_;
        sink_.BeginItem(order);
        ReadProperties(depth);
        sink_.EndItem();
    }
};

Error ErrorAt(ErrorKind kind, std::size_t offset)
{
    Error error = ErrorOf(kind);
    error.offset = offset;
    return error;
}

template <class Sink>
Result<std::monostate> Read(std::string_view data, std::size_t begin, std::size_t end, Sink& sink)
{
    try {
        BinaryReader<Sink>(data, begin, end, sink).ReadStream();
        return std::monostate{};
    } catch (const Failure& failure) {
        return ErrorAt(failure.kind, failure.offset);
    }
}

// Where the stream of a binary form file starts, after its resource header if it has one; or
// the fault of that header.
// header = FF 0A 00 (name 00 | FF ordinal-word) flags(2) size(4)
Result<std::size_t> StreamStart(std::string_view bytes)
{
    if (bytes.starts_with(Signature))
        return std::size_t{0};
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
    return begin;
}

template <class Sink>
Result<std::monostate> ReadForm(std::string_view bytes, Sink& sink)
{
    const Result<std::size_t> start = StreamStart(bytes);
    if (!start)
        return start.error();
    return Read(bytes, start.value(), bytes.size(), sink);
}

Result<Form> Built(const Result<std::monostate>& read, TreeBuilder& builder)
{
    if (!read)
        return read.error();
    return builder.TakeForm();
}

}  // namespace

Result<Form> ReadStream(std::string_view bytes)
{
    TreeBuilder builder(bytes);
    return Built(Read(builder.Input(), 0, bytes.size(), builder), builder);
}

Result<Form> ReadBinaryForm(std::string_view bytes)
{
    TreeBuilder builder(bytes);
    return Built(ReadForm(builder.Input(), builder), builder);
}

Result<std::monostate> ReadBinaryForm(std::string_view bytes, FormSink& sink)
{
    return ReadForm(bytes, sink);
}

}  // namespace streaming
