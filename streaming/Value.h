// The component tree of a stored form: what the binary reader and the text parser produce and
// what the writer, the printer and the form builder consume.
//
// Names, strings, binary data, the elements of sets, lists and collections, and the properties
// and children of a component are views, so that a tree is copied as plain bytes, needs no
// destructor and takes no allocation of its own. A tree that a reader returns is a Form, which
// holds what they point into; a tree built by hand points into what its builder keeps alive
// (literals, or a FormStorage of its own).
//
// So that no part of a Form outlives it, the parts of a tree (values, properties, collection
// items, components) are not copied, only moved: a part inside a tree is const, so it is only
// reached by reference, through what holds the tree. Code that builds trees moves parts into
// them, or copies one on purpose with CopyOf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace streaming {

// The type bytes of values in a binary stream.
enum class ValueType : std::uint8_t {
    Null = 0,  // ends lists, collections, property and child lists; never a value
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
    Double = 21,  // read only; never written
};

struct Value;
struct Property;
struct CollectionItem;

// Marks the constructor that copies a part of a tree: see CopyOf.
struct PartCopy {};

// A copy of a part of a tree, for code that builds trees; the copy views what the part views.
template <class Part>
Part CopyOf(const Part& part)
{
    return Part(part, PartCopy{});
}

// The type an integer was stored in. The writer moves up to the next that holds the number.
enum class IntegerWidth : std::uint8_t { Int8, Int16, Int32, Int64 };

struct Integer {
    std::int64_t value = 0;
    IntegerWidth width = IntegerWidth::Int8;
};

// The narrowest width that holds `number`: what the text form reads it as.
IntegerWidth SmallestWidth(std::int64_t number);

// Double is only ever read; it is written as Extended.
enum class FloatKind : std::uint8_t { Extended, Single, Date, Double };

struct Float {
    long double value = 0;  // within the range and precision of its kind
    FloatKind kind = FloatKind::Extended;
};

struct Currency {
    std::int64_t scaled = 0;  // the value x 10000
};

// String holds up to 255 bytes (the writer moves a longer one to LString); String and LString
// hold one character a byte, Utf8String holds UTF-8.
enum class TextKind : std::uint8_t { String, LString, Utf8String };

struct Text {
    std::string_view bytes;
    TextKind kind = TextKind::String;
};

struct WideText {
    std::u16string_view units;  // UTF-16 code units
};

struct Identifier {
    std::string_view name;  // may be dotted: "DataModule1.Table1"
};

struct Boolean {
    bool value = false;
};

struct Nil {};

struct Set {
    std::span<const std::string_view> names;
};

struct List {
    std::span<const Value> values;
};

struct Binary {
    std::string_view bytes;
};

struct Collection {
    std::span<const CollectionItem> items;
};

// One of the kinds above; std::visit over it names every place that handles each kind.
struct Value : std::variant<Integer, Float, Currency, Text, WideText, Identifier, Boolean, Nil, Set, List, Binary, Collection> {
    using variant::variant;

    Value() = default;
    Value(Value&&) = default;
    Value& operator=(Value&&) = default;
    Value(const Value& other, PartCopy) : variant(other) {}

private:
    friend struct Property;  // copied with it
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
};

// The type byte `value` is stored with, as read; "Int8", "String", "Double", ... as its name.
ValueType TypeOf(const Value& value);
ValueType TypeOf(IntegerWidth width);
std::string_view TypeName(ValueType type);

// Lambdas joined into one visitor: std::visit(Overloaded{[](const Integer&) {...}, ...}, value).
template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};
template <class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

struct Property {
    std::string_view name;  // may be dotted: "Font.Height", "Items.Strings"
    Value value;

    Property() = default;
    Property(std::string_view name_, Value value_) : name(name_), value(std::move(value_)) {}
    Property(Property&&) = default;
    Property& operator=(Property&&) = default;
    Property(const Property& other, PartCopy) : Property(other) {}
    Property(std::string_view name_, const Value& value_, PartCopy) : name(name_), value(value_) {}

private:
    Property(const Property&) = default;
    Property& operator=(const Property&) = default;
};

// A child position or a collection item's order: 32 bits, stored as Int8, Int16 or Int32 (an
// Int64 width is written as Int32).
struct Position {
    std::int32_t value = 0;
    IntegerWidth width = IntegerWidth::Int8;
};

struct CollectionItem {
    std::optional<Position> order;
    std::span<const Property> properties;

    CollectionItem() = default;
    CollectionItem(std::optional<Position> order_, std::span<const Property> properties_)
        : order(order_), properties(properties_)
    {
    }
    CollectionItem(CollectionItem&&) = default;
    CollectionItem& operator=(CollectionItem&&) = default;
    CollectionItem(const CollectionItem& other, PartCopy) : CollectionItem(other) {}

private:
    CollectionItem(const CollectionItem&) = default;
    CollectionItem& operator=(const CollectionItem&) = default;
};

// Trivially copyable all the same: a tree is copied into its storage as plain bytes.
static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>);
static_assert(std::is_trivially_copyable_v<Property> && std::is_trivially_copyable_v<CollectionItem>);

// How a component is declared: `object`, `inherited` or `inline`.
enum ComponentFlag : std::uint8_t {
    FlagInherited = 1,
    FlagInline = 4,
};

class Form;

struct Component {
    std::uint8_t flags = 0;                 // FlagInherited or FlagInline, or none
    std::optional<Position> childPosition;  // `[n]` after the class name
    std::string_view className;             // "TForm1"
    std::string_view name;                  // "Form1"
    std::span<const Property> properties;
    std::span<const Component> children;


    Component() = default;
    Component(Component&&) = default;
    Component& operator=(Component&&) = default;
    Component(const Component& other, PartCopy) : Component(other) {}
    // A Form's tree moved out of it would lose the bytes its views point into: keep the Form.
    Component(const Form&) = delete;
    Component(Form&&) = delete;
    Component& operator=(const Form&) = delete;
    Component& operator=(Form&&) = delete;

private:
    friend class Form;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};

static_assert(std::is_trivially_copyable_v<Component> && std::is_trivially_destructible_v<Component>);

// What a tree's views point into: the input it was read from, and what was made from it
// (decoded strings, the elements of sets, lists and collections). What it holds never moves, so
// the views stay valid while it lives.
class FormStorage {
public:
    // Holds a copy of `input`.
    explicit FormStorage(std::string_view input = {});
    FormStorage(const FormStorage&) = delete;
    FormStorage& operator=(const FormStorage&) = delete;

    std::string_view Input() const { return {input_.get(), inputSize_}; }

    // `bytes` where they lie in the input, or else a copy held here.
    std::string_view Keep(std::string_view bytes)
    {
        return Holds(bytes) ? bytes : std::string_view(Copy<char>(bytes), bytes.size());
    }
    std::u16string_view Keep(std::u16string_view units) { return {Copy<char16_t>(units), units.size()}; }
    // A copy of `elements` held here.
    template <class T>
    std::span<const T> Keep(std::span<const T> elements)
    {
        return {Copy<T>(elements), elements.size()};
    }
    template <class T>
    std::span<const T> Keep(std::initializer_list<T> elements)
    {
        return Keep(std::span<const T>(elements.begin(), elements.size()));
    }

private:
    std::unique_ptr<char[]> input_;
    std::size_t inputSize_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;  // the copies
    std::size_t blockSize_ = 0;                    // of the last block
    char* free_ = nullptr;                         // its unused end
    std::size_t left_ = 0;

    bool Holds(std::string_view bytes) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
        const auto start = reinterpret_cast<std::uintptr_t>(input_.get());
        return at >= start && at - start <= inputSize_ && bytes.size() <= inputSize_ - (at - start);
    }

    // Room for `size` bytes aligned to `alignment`.
    char* Room(std::size_t size, std::size_t alignment);

    template <class T, class Elements>
    const T* Copy(const Elements& elements)
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (elements.empty())
            return nullptr;
        char* const at = Room(elements.size() * sizeof(T), alignof(T));
        std::memcpy(at, elements.data(), elements.size() * sizeof(T));
        return reinterpret_cast<const T*>(at);
    }
};

// A tree as a reader returns it: the root component, and the storage its views point into,
// which its copies share. A moved-from Form is an empty tree. A part of the tree stays valid while some
// copy of its Form lives.
class Form : public Component {
public:
    Form() = default;
    Form(const Component& root, std::shared_ptr<const FormStorage> storage)
        : Component(root), storage_(std::move(storage))
    {
    }
    Form(const Form&) = default;
    Form(Form&& other) noexcept : Component(static_cast<const Component&>(other)), storage_(std::move(other.storage_))
    {
        other.Clear();
    }
    Form& operator=(const Form&) = default;
    Form& operator=(Form&& other) noexcept
    {
        if (this != &other) {
            Component::operator=(static_cast<const Component&>(other));
            storage_ = std::move(other.storage_);
            other.Clear();
        }
        return *this;
    }

private:
    std::shared_ptr<const FormStorage> storage_;

    void Clear() { Component::operator=(Component()); }
};

}  // namespace streaming
