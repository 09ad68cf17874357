// Test helpers: file reading, byte string building and tree dumps.
#include "TestSupport.h"

#include "streaming/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace streaming::test {

// Builds inputs for the streaming tests and renders parsed results as text that can be compared.
// Bytes and Short make the fragments, and Stream wraps them in the signature, the names and the
// terminators of a whole form. The dumps recurse as the trees do: a component dumps its properties
// and child components, a property dumps its value, and a collection value dumps the properties of
// its items. Kept holds the one piece of shared state, the storage behind trees built by hand.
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
    // The length takes one byte, so the text may hold at most 255 bytes.
    return static_cast<char>(text.size()) + std::string(text);
}

std::string Stream(const std::string& properties, const std::string& children)
{
    // The signature takes 4 bytes, the class name 1 + 6 and the name 1 + 5, which makes the 17 of
    // StreamBody; change them together. The first zero ends the properties, the second the
    // children.
    return "TPF0" + Short("TForm1") + Short("Form1") + properties + '\0' + children + '\0';
}

long double ExtendedOf(std::uint64_t mantissa, int exponent)
{
    // Scaling by a power of two needs no decimal rounding: mantissa 3 with exponent -1 gives 1.5.
    return std::ldexp(static_cast<long double>(mantissa), exponent);
}

static std::string QuotedBytes(std::string_view bytes)
{
    std::string text = "'";
    for (const char c : bytes) {
        // Where char is signed, bytes from 128 up are negative and fail the first test; elsewhere
        // they fail the second. Either way they are escaped. Quotes and backslashes stay as they
        // are.
        if (c >= 32 && c < 127) {
            text += c;
        } else {
            // An escape is four characters and the terminating zero. The cast below stops a
            // negative char from widening to eight hex digits.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            text += escape;
        }
    }
    return text + "'";
}

static std::string QuotedUnits(std::u16string_view units)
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
    return std::string(property.name) + " = " + Dump(property.value);
}

template <class Elements, class DumpOne>
static std::string Joined(const Elements& elements, const DumpOne& dumpOne)
{
    std::string text;
    bool first = true;
    for (const auto& element : elements) {
        // dumpOne must return a std::string, since the separator is a plain literal and + needs a
        // string on one side.
        text += (first ? "" : ", ") + dumpOne(element);
        first = false;
    }
    return text;
}

static std::string Dump(const Position& position)
{
    return std::string(TypeName(TypeOf(position.width))) + " " + std::to_string(position.value);
}

std::string Dump(const Value& value)
{
    // For True, False and Nil the type name is the whole dump; the other kinds add their content
    // after it.
    const std::string type(TypeName(TypeOf(value)));
    return std::visit(
        Overloaded{
            [&](const Integer& integer) { return type + " " + std::to_string(integer.value); },
            [&](const Float& number) {
                // Double values as read, 8-byte doubles; the others as the kind they are.
                const FloatKind precision = number.kind == FloatKind::Double ? FloatKind::Date : number.kind;
                return type + " " + ShortestDecimal(number.value, precision);
            },
            [&](const Currency& currency) { return type + " " + std::to_string(currency.scaled); },
            [&](const Text& text) { return type + " " + QuotedBytes(text.bytes); },
            [&](const WideText& wide) { return type + " " + QuotedUnits(wide.units); },
            [&](const Identifier& identifier) { return type + " " + std::string(identifier.name); },
            [&](const Boolean&) { return type; },
            [&](const Nil&) { return type; },
            [&](const Set& set) {
                return type + " [" + Joined(set.names, [](std::string_view name) { return std::string(name); }) + "]";
            },
            [&](const List& list) {
                return type + " (" + Joined(list.values, [](const Value& element) { return Dump(element); }) + ")";
            },
            [&](const Binary& binary) {
                std::string text = type + " ";
                for (const char c : binary.bytes) {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
                    text += hex;
                }
                return text;
            },
            [&](const Collection& collection) {
                return type + " <" + Joined(collection.items, [](const CollectionItem& item) {
                    std::string itemText = "item";
                    if (item.order)
                        itemText += " [" + Dump(*item.order) + "]";
                    // The semicolon follows every property, the last one too: "item W = Int8 5;".
                    for (const Property& property : item.properties)
                        itemText.append(" ").append(Dump(property)).append(";");
                    return itemText;
                }) + ">";
            },
        },
        value);
}

FormStorage& Kept()
{
    // Created on the first call and kept until the program ends, so views into it stay valid
    // across tests.
    static FormStorage storage;
    return storage;
}

std::string Dump(const Component& component)
{
    std::string text;
    if (component.flags & FlagInherited)
        text += "inherited ";
    if (component.flags & FlagInline)
        text += "inline ";
    // An unnamed component starts with the colon: ": TLabel".
    text += std::string(component.name) + ": " + std::string(component.className);
    if (component.childPosition)
        text += " [" + Dump(*component.childPosition) + "]";
    text += " {";
    for (const Property& property : component.properties)
        text.append(" ").append(Dump(property)).append(";");
    for (const Component& child : component.children)
        text.append(" ").append(Dump(child));
    return text + " }";
}

}  // namespace streaming::test
