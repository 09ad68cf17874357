// The component tree of a stored form: what the binary reader and the text parser produce and
// what the writer, the printer and the form builder consume.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    std::string bytes;
    TextKind kind = TextKind::String;
};

struct WideText {
    std::u16string units;  // UTF-16 code units
};

struct Identifier {
    std::string name;  // may be dotted: "DataModule1.Table1"
};

struct Boolean {
    bool value = false;
};

struct Nil {};

struct Set {
    std::vector<std::string> names;
};

struct List {
    std::vector<Value> values;
};

struct Binary {
    std::string bytes;
};

struct Collection {
    std::vector<CollectionItem> items;
};

// One of the kinds above; std::visit over it names every place that handles each kind.
struct Value : std::variant<Integer, Float, Currency, Text, WideText, Identifier, Boolean, Nil, Set, List, Binary, Collection> {
    using variant::variant;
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
    std::string name;  // may be dotted: "Font.Height", "Items.Strings"
    Value value;
};

// A child position or a collection item's order: 32 bits, stored as Int8, Int16 or Int32 (an
// Int64 width is written as Int32).
struct Position {
    std::int32_t value = 0;
    IntegerWidth width = IntegerWidth::Int8;
};

struct CollectionItem {
    std::optional<Position> order;
    std::vector<Property> properties;
};

// How a component is declared: `object`, `inherited` or `inline`.
enum ComponentFlag : std::uint8_t {
    FlagInherited = 1,
    FlagInline = 4,
};

struct Component {
    std::uint8_t flags = 0;                 // FlagInherited or FlagInline, or none
    std::optional<Position> childPosition;  // `[n]` after the class name
    std::string className;                  // "TForm1"
    std::string name;                       // "Form1"
    std::vector<Property> properties;
    std::vector<Component> children;
};

}  // namespace streaming
