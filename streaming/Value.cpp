// The type byte and name of a value, and the storage of a tree.
#include "streaming/Value.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace streaming {

IntegerWidth SmallestWidth(std::int64_t number)
{
    if (number >= INT8_MIN && number <= INT8_MAX)
        return IntegerWidth::Int8;
    if (number >= INT16_MIN && number <= INT16_MAX)
        return IntegerWidth::Int16;
    if (number >= INT32_MIN && number <= INT32_MAX)
        return IntegerWidth::Int32;
    return IntegerWidth::Int64;
}

ValueType TypeOf(IntegerWidth width)
{
    switch (width) {
    case IntegerWidth::Int8: return ValueType::Int8;
    case IntegerWidth::Int16: return ValueType::Int16;
    case IntegerWidth::Int32: return ValueType::Int32;
    case IntegerWidth::Int64: return ValueType::Int64;
    }
    return ValueType::Int64;
}

ValueType TypeOf(const Value& value)
{
    return std::visit(
        Overloaded{
            [](const Integer& integer) { return TypeOf(integer.width); },
            [](const Float& number) {
                switch (number.kind) {
                case FloatKind::Extended: return ValueType::Extended;
                case FloatKind::Single: return ValueType::Single;
                case FloatKind::Date: return ValueType::Date;
                case FloatKind::Double: return ValueType::Double;
                }
                return ValueType::Extended;
            },
            [](const Currency&) { return ValueType::Currency; },
            [](const Text& text) {
                switch (text.kind) {
                case TextKind::String: return ValueType::String;
                case TextKind::LString: return ValueType::LString;
                case TextKind::Utf8String: return ValueType::Utf8String;
                }
                return ValueType::String;
            },
            [](const WideText&) { return ValueType::WString; },
            [](const Identifier&) { return ValueType::Ident; },
            [](const Boolean& boolean) { return boolean.value ? ValueType::True : ValueType::False; },
            [](const Nil&) { return ValueType::Nil; },
            [](const Set&) { return ValueType::Set; },
            [](const List&) { return ValueType::List; },
            [](const Binary&) { return ValueType::Binary; },
            [](const Collection&) { return ValueType::Collection; },
        },
        value);
}

std::string_view TypeName(ValueType type)
{
    static constexpr std::string_view Names[] = {
        "Null", "List", "Int8", "Int16", "Int32", "Extended", "String", "Ident", "False", "True", "Binary",
        "Set", "LString", "Nil", "Collection", "Single", "Currency", "Date", "WString", "Int64", "Utf8String",
        "Double",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(Names) ? Names[index] : "unknown";
}

FormStorage::FormStorage(std::string_view input) : input_(new char[input.size()]), inputSize_(input.size())
{
    if (!input.empty())
        std::memcpy(input_.get(), input.data(), input.size());
}

// Copies go into blocks that are never moved nor grown: a new one when the last is full, twice
// the size of the one before up to a limit, so that a tree takes few blocks and wastes at most
// one block's end each.
char* FormStorage::Room(std::size_t size, std::size_t alignment)
{
    std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(free_) % alignment) % alignment;
    if (free_ == nullptr || left_ < padding + size) {
        constexpr std::size_t FirstBlock = 1024, LargestBlock = std::size_t{1} << 20;
        // A tree takes a few times the room of its binary stream: the first block is sized by it.
        const std::size_t wanted = blocks_.empty() ? 4 * inputSize_ : 2 * blockSize_;
        blockSize_ = std::max(size, std::clamp(wanted, FirstBlock, LargestBlock));
        blocks_.emplace_back(new char[blockSize_]);  // aligned for any type
        free_ = blocks_.back().get();
        left_ = blockSize_;
        padding = 0;
    }
    char* const at = free_ + padding;
    free_ = at + size;
    left_ -= padding + size;
    return at;
}

}  // namespace streaming
