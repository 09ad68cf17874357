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
            return Fail(ErrorKind::MissingSignature, pos_);
        pos_ += Signature.size();
        ReadComponent(1);
        if (pos_ != data_.size())
            Fail(ErrorKind::TrailingBytes, pos_);
    }

    // The first fault met, or ErrorKind::None, and its byte offset.
    ErrorKind Failure() const { return failure_; }
    std::size_t FailureOffset() const { return failureOffset_; }

private:
    std::string_view data_;
    std::size_t pos_;
    Sink& sink_;
    ErrorKind failure_ = ErrorKind::None;
    std::size_t failureOffset_ = 0;
    // The units of the last wide string and the names of the last set, which their values view.
    std::u16string wide_;
    std::vector<std::string_view> names_;

    std::size_t Left() const { return data_.size() - pos_; }
    bool Failed() const { return failure_ != ErrorKind::None; }

    // Keeps the first fault and stops reading there: every read after it finds no bytes left,
    // reads zeros and hands nothing more to the sink, so each step returns to its caller.
    [[gnu::cold, gnu::noinline]] void Fail(ErrorKind kind, std::size_t offset)
    {
        if (!Failed()) {
            failure_ = kind;
            failureOffset_ = offset;
        }
        pos_ = data_.size();
    }

    bool Need(std::size_t count)
    {
        if (Left() >= count) [[likely]]
            return true;
        Fail(ErrorKind::UnexpectedEndOfData, pos_);
        return false;
    }

    std::uint8_t PeekByte()
    {
        return Need(1) ? static_cast<std::uint8_t>(data_[pos_]) : 0;
    }

    std::uint8_t ReadByte()
    {
        if (!Need(1))
            return 0;
        return static_cast<std::uint8_t>(data_[pos_++]);
    }

    // Whether another entry of a list follows; at the 0 that ends the list, steps past it.
    // False after a fault.
    bool More()
    {
        if (PeekByte() != 0)
            return true;
        if (!Failed())
            ++pos_;
        return false;
    }

    // A little-endian integer of its own size.
    template <class Integer>
    Integer Read()
    {
        if (!Need(sizeof(Integer)))
            return 0;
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
        if (Left() < count) {
            Fail(ErrorKind::LengthPastEnd, lengthOffset);
            return {};
        }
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
            Fail(ErrorKind::InvalidIdentifier, start);
        return name;
    }

    bool CheckDepth(int depth, std::size_t at)
    {
        if (depth <= MaxDepth)
            return true;
        Fail(ErrorKind::TooDeep, at);
        return false;
    }

    // component = [prefix] short-string(class) short-string(name) { property } 0 { component } 0
    // prefix = 0xF0 | flags, then a typed integer when the child-position flag is set
    void ReadComponent(int depth)
    {
        const std::size_t start = pos_;
        if (!CheckDepth(depth, start))
            return;
        ComponentHead head;
        if ((PeekByte() & 0xF0) == 0xF0) {
            const std::uint8_t flags = ReadByte() & 0x0F;
            if ((flags & ~(FlagInherited | PrefixChildPosition | FlagInline)) != 0)
                return Fail(ErrorKind::UnknownComponentFlags, start);
            if ((flags & FlagInherited) && (flags & FlagInline))
                return Fail(ErrorKind::InheritedAndInline, start);
            head.flags = flags & (FlagInherited | FlagInline);
            if (flags & PrefixChildPosition)
                head.childPosition = ReadPosition(ErrorKind::ExpectedInteger);
        }
        const std::size_t classStart = pos_;
        head.className = ReadName(IsIdentifier);
        if (head.className.size() > MaxClassName)
            Fail(ErrorKind::ClassNameTooLong, classStart);
        head.name = ReadName([](std::string_view name) { return name.empty() || IsIdentifier(name); });
        if (Failed())
            return;
        sink_.BeginComponent(head);
        ReadProperties(depth);
        while (More())
            ReadComponent(depth + 1);
        if (!Failed())
            sink_.EndComponent();
    }

    // { property } 0
    void ReadProperties(int depth)
    {
        while (More())
            ReadProperty(depth);
    }

    // typed-integer = (Int8 | Int16 | Int32) payload
    Position ReadPosition(ErrorKind otherwise)
    {
        const std::size_t start = pos_;
        switch (static_cast<ValueType>(ReadByte())) {
        case ValueType::Int8: return Position{Read<std::int8_t>(), IntegerWidth::Int8};
        case ValueType::Int16: return Position{Read<std::int16_t>(), IntegerWidth::Int16};
        case ValueType::Int32: return Position{Read<std::int32_t>(), IntegerWidth::Int32};
        default: Fail(otherwise, start); return {};
        }
    }

    // property = short-string(dotted name) value
    void ReadProperty(int depth)
    {
        const std::size_t start = pos_;
        const std::string_view name = ReadName(IsDottedIdentifier);
        if (IsComponentKeyword(name))
            Fail(ErrorKind::ReservedWord, start);
        if (Failed())
            return;
        sink_.Property(name);
        ReadValue(depth);
    }

    // value = type-byte payload. Lists and collections are handed over as they are read, any
    // other value whole.
    void ReadValue(int depth)
    {
        const std::uint8_t type = PeekByte();
        if (type == static_cast<std::uint8_t>(ValueType::List) || type == static_cast<std::uint8_t>(ValueType::Collection)) {
            ReadListOrCollection(depth);
        } else {
            const Value value = ReadScalar();
            if (!Failed())
                sink_.Scalar(value);
        }
    }

    // Apart from ReadValue, which is inlined where a property is read: only this part recurses.
    [[gnu::noinline]] void ReadListOrCollection(int depth)
    {
        if (PeekByte() == static_cast<std::uint8_t>(ValueType::List)) {
            const std::size_t start = pos_++;
            if (!CheckDepth(depth + 1, start))
                return;
            sink_.BeginList();
            while (More())
                ReadValue(depth + 1);
            if (!Failed())
                sink_.EndList();
        } else if (PeekByte() == static_cast<std::uint8_t>(ValueType::Collection)) {
            const std::size_t start = pos_++;
            if (!CheckDepth(depth + 1, start))
                return;
            sink_.BeginCollection();
            while (More())
                ReadCollectionItem(depth + 1);
            if (!Failed())
                sink_.EndCollection();
        }
    }

    // The value read, or Nil{} after a fault.
    Value ReadScalar()
    {
        const std::size_t start = pos_;
        const std::uint8_t type = ReadByte();
        if (type > static_cast<std::uint8_t>(ValueType::Double))
            return Refuse(ErrorKind::UnknownValueType, start);
        switch (static_cast<ValueType>(type)) {
        case ValueType::Null: return Refuse(ErrorKind::UnexpectedEndMarker, start);
        case ValueType::List:
        case ValueType::Collection: break;  // read by ReadValue
        case ValueType::Int8: return Integer{Read<std::int8_t>(), IntegerWidth::Int8};
        case ValueType::Int16: return Integer{Read<std::int16_t>(), IntegerWidth::Int16};
        case ValueType::Int32: return Integer{Read<std::int32_t>(), IntegerWidth::Int32};
        case ValueType::Int64: return Integer{Read<std::int64_t>(), IntegerWidth::Int64};
        case ValueType::Currency: return Currency{Read<std::int64_t>()};
        case ValueType::Extended: {
            if (!Need(10))
                return Nil{};
            const auto number = DecodeExtended(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
            if (!number)
                return Refuse(ErrorKind::NotFinite, start);
            // The text form cannot spell subnormal extended values exactly, so none are read.
            if (std::fpclassify(*number) == FP_SUBNORMAL)
                return Refuse(ErrorKind::NumberOutOfRange, start);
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
                return Refuse(ErrorKind::ReservedWord, nameStart);
            return Identifier{name};
        }
        case ValueType::False: return Boolean{false};
        case ValueType::True: return Boolean{true};
        case ValueType::Nil: return Nil{};
        case ValueType::Set: {
            names_.clear();
            while (More())
                names_.push_back(ReadName(IsIdentifier));
            return Set{names_};
        }
        case ValueType::WString: {
            const std::size_t lengthStart = pos_;
            const std::size_t units = Read<std::uint32_t>();
            const std::string_view bytes = ReadBytes(2 * std::uint64_t{units}, lengthStart);
            if (Failed())
                return Nil{};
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
                return Refuse(ErrorKind::InvalidUtf8, textStart + bad);
            return Text{bytes, TextKind::Utf8String};
        }
        }
        return Refuse(ErrorKind::UnknownValueType, start);
    }

    [[gnu::cold, gnu::noinline]] Value Refuse(ErrorKind kind, std::size_t offset)
    {
        Fail(kind, offset);
        return Nil{};
    }

    // An 8-bit string just read, which must be text as the window reads it (DecodeEightBit).
    Value EightBitText(std::string_view bytes, TextKind kind)
    {
        const std::size_t undefined = FindUndefinedEightBit(bytes);
        if (undefined != std::string_view::npos)
            return Refuse(ErrorKind::NotWindows1250, pos_ - bytes.size() + undefined);
        return Text{bytes, kind};
    }

    template <class Float, class Bits>
    long double ReadFloat(std::size_t start)
    {
        const auto bits = Read<Bits>();
        Float number;
        std::memcpy(&number, &bits, sizeof number);
        if (!std::isfinite(number))
            Fail(ErrorKind::NotFinite, start);
        return number;
    }

    // item = [typed-integer(order)] List { property } 0
    void ReadCollectionItem(int depth)
    {
        std::optional<Position> order;
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            order = ReadPosition(ErrorKind::ExpectedCollectionItem);
        if (PeekByte() != static_cast<std::uint8_t>(ValueType::List))
            return Fail(ErrorKind::ExpectedCollectionItem, pos_);
        ++pos_;
        sink_.BeginItem(order);
        ReadProperties(depth);
        if (!Failed())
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
    BinaryReader<Sink> reader(data, begin, end, sink);
    reader.ReadStream();
    if (reader.Failure() != ErrorKind::None)
        return ErrorAt(reader.Failure(), reader.FailureOffset());
    return std::monostate{};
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
