// The component tree of a stored form: what the binary reader and the text parser produce and
// what the writer, the printer and the form builder consume.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace streaming {

// Value kinds, numbered as their type byte in a binary stream.
enum class ValueType : std::uint8_t {
    Null = 0,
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

struct Property;
struct CollectionItem;

struct Value {
    ValueType type = ValueType::Nil;
    std::int64_t integer = 0;            // Int8..Int64; Currency holds value x 10000
    long double number = 0;              // Extended, Single, Date, Double
    std::string bytes;                   // String, LString, Ident, Binary: one byte a character; Utf8String: UTF-8
    std::u16string wide;                 // WString: UTF-16 code units
    std::vector<std::string> identifiers;  // Set
    std::vector<Value> list;             // List
    std::vector<CollectionItem> items;   // Collection
};

struct Property {
    std::string name;  // may be dotted: "Font.Height", "Items.Strings"
    Value value;
};

struct CollectionItem {
    std::optional<Value> order;  // an integer value when the item carries one
    std::vector<Property> properties;
};

// Prefix flags of a component in a binary stream.
enum ComponentFlag : std::uint8_t {
    FlagInherited = 1,
    FlagChildPosition = 2,
    FlagInline = 4,
};

struct Component {
    std::uint8_t flags = 0;           // ComponentFlag bits
    std::optional<Value> childPosition;  // an integer value, present when FlagChildPosition is set
    std::string className;            // "TForm1"
    std::string name;                 // "Form1"
    std::vector<Property> properties;
    std::vector<Component> children;
};

}  // namespace streaming
