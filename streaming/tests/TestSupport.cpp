// Test helpers: file reading, byte string building and tree dumps.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace streaming::test {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string Fixture(const std::string& name)
{
    return ReadFile(std::string(FIXTURE_DIR) + "/" + name);
}

std::string Bytes(std::initializer_list<Piece> pieces)
{
    std::string bytes;
    for (const Piece& piece : pieces)
        bytes += piece.bytes;
    return bytes;
}

std::string Short(std::string_view text)
{
    return static_cast<char>(text.size()) + std::string(text);
}

std::string Stream(const std::string& properties, const std::string& children)
{
    return "TPF0" + Short("TForm1") + Short("Form1") + properties + '\0' + children + '\0';
}

template <class Float>
static std::string Shortest(Float number)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, number).ptr);
}

static std::string QuotedBytes(const std::string& bytes)
{
    std::string text = "'";
    for (const char c : bytes) {
        if (c >= 32 && c < 127) {
            text += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            text += escape;
        }
    }
    return text + "'";
}

static std::string QuotedUnits(const std::u16string& units)
{
    std::string text = "'";
    for (const char16_t unit : units) {
        if (unit >= 32 && unit < 127) {
            text += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
            text += escape;
        }
    }
    return text + "'";
}

static std::string Dump(const Property& property)
{
    return property.name + " = " + Dump(property.value);
}

std::string Dump(const Value& value)
{
    std::string text;
    const auto join = [&text](const auto& elements, const auto& dump) {
        bool first = true;
        for (const auto& element : elements) {
            text += first ? "" : ", ";
            text += dump(element);
            first = false;
        }
    };
    switch (value.type) {
    case ValueType::Null: return "Null";
    case ValueType::List:
        text = "List (";
        join(value.list, [](const Value& element) { return Dump(element); });
        return text + ")";
    case ValueType::Int8: return "Int8 " + std::to_string(value.integer);
    case ValueType::Int16: return "Int16 " + std::to_string(value.integer);
    case ValueType::Int32: return "Int32 " + std::to_string(value.integer);
    case ValueType::Int64: return "Int64 " + std::to_string(value.integer);
    case ValueType::Currency: return "Currency " + std::to_string(value.integer);
    case ValueType::Extended: return "Extended " + Shortest(value.number);
    case ValueType::Double: return "Double " + Shortest(static_cast<double>(value.number));
    case ValueType::Date: return "Date " + Shortest(static_cast<double>(value.number));
    case ValueType::Single: return "Single " + Shortest(static_cast<float>(value.number));
    case ValueType::String: return "String " + QuotedBytes(value.bytes);
    case ValueType::LString: return "LString " + QuotedBytes(value.bytes);
    case ValueType::Utf8String: return "Utf8String " + QuotedBytes(value.bytes);
    case ValueType::WString: return "WString " + QuotedUnits(value.wide);
    case ValueType::Ident: return "Ident " + value.bytes;
    case ValueType::False: return "False";
    case ValueType::True: return "True";
    case ValueType::Nil: return "Nil";
    case ValueType::Binary: {
        text = "Binary ";
        for (const char c : value.bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
            text += hex;
        }
        return text;
    }
    case ValueType::Set:
        text = "Set [";
        join(value.identifiers, [](const std::string& identifier) { return identifier; });
        return text + "]";
    case ValueType::Collection:
        text = "Collection <";
        join(value.items, [](const CollectionItem& item) {
            std::string itemText = "item";
            if (item.order)
                itemText += " [" + Dump(*item.order) + "]";
            for (const Property& property : item.properties)
                itemText += " " + Dump(property) + ";";
            return itemText;
        });
        return text + ">";
    }
    return "?";
}

std::string Dump(const Component& component)
{
    std::string text;
    if (component.flags & FlagInherited)
        text += "inherited ";
    if (component.flags & FlagInline)
        text += "inline ";
    text += component.name + ": " + component.className;
    if (component.flags & FlagChildPosition)
        text += component.childPosition ? " [" + Dump(*component.childPosition) + "]" : " [?]";
    text += " {";
    for (const Property& property : component.properties)
        text += " " + Dump(property) + ";";
    for (const Component& child : component.children)
        text += " " + Dump(child);
    return text + " }";
}

}  // namespace streaming::test
