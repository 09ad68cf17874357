// Printer of the text form, the inverse of the text parser.
#include "streaming/TextPrinter.h"

#include "streaming/Decimal.h"
#include "streaming/Unicode.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace streaming {
namespace {

constexpr std::size_t IndentStep = 2;
constexpr std::size_t StringPiece = 64;  // characters of a string piece on one line
constexpr std::size_t BinaryLine = 32;   // bytes of binary data on one line

template <class Number>
void AppendNumber(std::string& out, Number number)
{
    char text[64];
    out.append(text, std::to_chars(text, text + sizeof text, number).ptr);
}

// The shortest digits that read back to `number` as its kind, exponent written "E20", "E-7".
std::string FloatText(long double number, FloatKind kind)
{
    std::string text = ShortestDecimal(number, kind);
    std::size_t at = text.find('e');
    if (at != std::string::npos) {
        text[at++] = 'E';
        if (text[at] == '+')
            text.erase(at, 1);
        else if (text[at] == '-')
            ++at;
        while (text[at] == '0' && at + 1 < text.size())
            text.erase(at, 1);
    }
    return text;
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace

void TextPrinter::NewLine(std::size_t indent)
{
    out_ += '\n';
    out_.append(indent, ' ');
}

// object = keyword [name ":"] class ["[" position "]"] NL { property NL } { object } "end" NL
void TextPrinter::BeginComponent(const ComponentHead& head)
{
    const std::size_t indent = components_.empty() ? 0 : open_.back().indent + IndentStep;
    components_.push_back(head);
    open_.push_back(Open{Open::Kind::Component, indent});
    Enter(false);
    Allowed(head);
    out_.append(indent, ' ');
    out_ += head.flags & FlagInline ? "inline " : head.flags & FlagInherited ? "inherited " : "object ";
    if (!head.name.empty())
        out_.append(head.name).append(": ");
    out_ += head.className;
    if (head.childPosition)
        PrintPosition(*head.childPosition);
    out_ += '\n';
}

void TextPrinter::EndComponent()
{
    out_.append(open_.back().indent, ' ');
    out_ += "end\n";
    open_.pop_back();
    components_.pop_back();
    Leave();
    Spill();
}

// property = name " = " value, or name " =" and a long string's pieces on the lines below; in
// a component one a line, in a collection item each on a line of its own
void TextPrinter::Property(std::string_view name)
{
    property_ = name;
    AllowedProperty(name);
    const Open& owner = open_.back();
    if (owner.kind == Open::Kind::Item)
        out_ += '\n';
    const std::size_t indent = owner.indent + IndentStep;
    out_.append(indent, ' ');
    out_ += name;
    open_.push_back(Open{owner.kind == Open::Kind::Item ? Open::Kind::ItemProperty : Open::Kind::Property, indent});
}

// What comes before a value: " = " after a property name, a new line in a list. Returns the
// indent of the value's line.
std::size_t TextPrinter::BeginValue(std::size_t stringLength)
{
    const Open& at = open_.back();
    if (at.kind == Open::Kind::List) {
        NewLine(at.indent + IndentStep);
        return at.indent + IndentStep;
    }
    if (stringLength > StringPiece) {
        out_ += " =";
        NewLine(at.indent + IndentStep);
        return at.indent + IndentStep;
    }
    out_ += " = ";
    return at.indent;
}

// A property ends with its value; in a component its line ends too.
void TextPrinter::EndValue()
{
    const Open::Kind kind = open_.back().kind;
    if (kind == Open::Kind::Property || kind == Open::Kind::ItemProperty)
        open_.pop_back();
    if (kind == Open::Kind::Property)
        out_ += '\n';
}

void TextPrinter::PrintPosition(const Position& position)
{
    out_ += " [";
    AppendNumber(out_, position.value);
    out_ += ']';
}

void TextPrinter::Scalar(const Value& value)
{
    if (std::holds_alternative<List>(value) || std::holds_alternative<Collection>(value))
        return HandOverValue(value, *this);
    const bool allowed = Allowed(value);
    // A UTF-8 string, or an 8-bit one beyond ASCII, is printed as the characters the window
    // shows of it, in UTF-16 units; a plain ASCII one as its bytes.
    std::u16string utf16;
    bool asUnits = false;
    if (const auto* text = std::get_if<Text>(&value)) {
        if (text->kind == TextKind::Utf8String) {
            asUnits = true;
            Utf8ToUtf16(text->bytes, utf16);
        } else if (!IsAscii(text->bytes)) {
            asUnits = true;
            EightBitToUtf16(text->bytes, utf16);
        }
    }
    std::size_t length = 0;  // characters as printed
    if (const auto* text = std::get_if<Text>(&value))
        length = asUnits ? utf16.size() : text->bytes.size();
    else if (const auto* wide = std::get_if<WideText>(&value))
        length = wide->units.size();
    const std::size_t indent = BeginValue(length);
    if (allowed)  // a number out of its range has no digits
        PrintValue(value, indent, asUnits ? std::optional<std::u16string_view>(utf16) : std::nullopt);
    EndValue();
    Spill();
}

// A value starting where the output stands, on a line indented by `indent`; lines it adds
// inside brackets are indented one level more. A string is printed as `units` when given.
void TextPrinter::PrintValue(const Value& value, std::size_t indent, std::optional<std::u16string_view> units)
{
    std::visit(Overloaded{
                   [&](const Integer& integer) { AppendNumber(out_, integer.value); },
                   [&](const Float& number) { PrintFloat(number); },
                   [&](const Currency& currency) { PrintCurrency(currency.scaled); },
                   [&](const Text& text) {
                       if (units)
                           PrintString(*units, indent);
                       else
                           PrintString(std::string_view(text.bytes), indent);
                   },
                   [&](const WideText& wide) { PrintString(std::u16string_view(wide.units), indent); },
                   [&](const Identifier& identifier) { out_ += identifier.name; },
                   [&](const Boolean& boolean) { out_ += boolean.value ? "True" : "False"; },
                   [&](const Nil&) { out_ += "nil"; },
                   [&](const Set& set) {
                       out_ += '[';
                       for (std::size_t i = 0; i < set.names.size(); ++i) {
                           if (i != 0)
                               out_ += ", ";
                           out_ += set.names[i];
                       }
                       out_ += ']';
                   },
                   [&](const List&) {},  // handed over as events by Scalar
                   [&](const Binary& binary) { PrintBinary(binary.bytes, indent + IndentStep); },
                   [&](const Collection&) {},
               },
               value);
}

void TextPrinter::BeginList()
{
    Enter(true);
    const std::size_t indent = BeginValue(0);
    out_ += '(';
    open_.push_back(Open{Open::Kind::List, indent});
}

void TextPrinter::EndList()
{
    out_ += ')';
    open_.pop_back();
    EndValue();
    Leave();
}

void TextPrinter::BeginCollection()
{
    Enter(true);
    const std::size_t indent = BeginValue(0);
    out_ += '<';
    open_.push_back(Open{Open::Kind::Collection, indent});
}

void TextPrinter::BeginItem(const std::optional<Position>& order)
{
    const std::size_t indent = open_.back().indent + IndentStep;
    NewLine(indent);
    out_ += "item";
    if (order)
        PrintPosition(*order);
    open_.push_back(Open{Open::Kind::Item, indent});
}

void TextPrinter::EndItem()
{
    NewLine(open_.back().indent);
    out_ += "end";
    open_.pop_back();
}

void TextPrinter::EndCollection()
{
    out_ += '>';
    open_.pop_back();
    EndValue();
    Leave();
}

void TextPrinter::PrintFloat(const Float& number)
{
    switch (number.kind) {
    case FloatKind::Extended:
    case FloatKind::Double: {
        const std::string text = FloatText(number.value, number.kind);
        out_ += text;
        if (text.find_first_of(".E") == std::string::npos)
            out_ += ".0";  // without it the number reads back as an integer
        break;
    }
    case FloatKind::Single: out_ += FloatText(number.value, number.kind) + 's'; break;
    case FloatKind::Date: out_ += FloatText(number.value, number.kind) + 'd'; break;
    }
}

// The value x 10000 as a decimal with up to four places: 15000 -> 1.5c.
void TextPrinter::PrintCurrency(std::int64_t scaled)
{
    const std::uint64_t magnitude = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    if (scaled < 0)
        out_ += '-';
    AppendNumber(out_, magnitude / 10000);
    if (std::uint64_t fraction = magnitude % 10000; fraction != 0) {
        out_ += '.';
        for (std::uint64_t place = 1000; fraction != 0; place /= 10) {
            out_ += static_cast<char>('0' + fraction / place);
            fraction %= place;
        }
    }
    out_ += 'c';
}

// Pieces of StringPiece characters: printable ASCII quoted, everything else as #N.
template <class Units>
void TextPrinter::PrintString(Units units, std::size_t indent)
{
    if (units.empty()) {
        out_ += "''";
        return;
    }
    for (std::size_t start = 0; start < units.size(); start += StringPiece) {
        if (start != 0) {
            out_ += " +";
            NewLine(indent);
        }
        bool quoted = false;
        for (const auto unit : units.substr(start, StringPiece)) {
            const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit));
            if (code >= 32 && code < 127) {
                if (!quoted)
                    out_ += '\'';
                quoted = true;
                out_ += static_cast<char>(code);
                if (code == '\'')
                    out_ += '\'';
            } else {
                if (quoted)
                    out_ += '\'';
                quoted = false;
                out_ += '#';
                AppendNumber(out_, code);
            }
        }
        if (quoted)
            out_ += '\'';
    }
}

// "{" then lines of BinaryLine bytes as upper-case hex, "}" right after the last line
void TextPrinter::PrintBinary(std::string_view bytes, std::size_t indent)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    out_ += '{';
    for (std::size_t start = 0; start < bytes.size(); start += BinaryLine) {
        NewLine(indent);
        const std::string_view line = bytes.substr(start, BinaryLine);
        std::size_t at = out_.size();
        out_.resize(at + 2 * line.size());
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            out_[at++] = Digits[byte >> 4];
            out_[at++] = Digits[byte & 0x0F];
        }
    }
    out_ += '}';
}

Result<std::string> TextOf(const Component& form)
{
    TextPrinter printer;
    HandOver(form, printer);
    return printer.Finish();
}

std::string PrintText(const Component& form)
{
    return TextOf(form).value();
}

}  // namespace streaming

namespace streaming {

std::string PrintProperty(const Property& property, std::size_t indent)
{
    // Printed as the one property of a component, whose properties stand IndentStep in; then
    // moved to `indent`.
    Component holder;
    holder.className = "T";
    holder.properties = std::span<const Property>(&property, 1);
    const std::string form = PrintText(holder);  // "object T\n" property "\nend\n"
    const std::size_t start = form.find('\n') + 1;
    const std::string_view lines(form.data() + start, form.size() - start - std::string_view("\nend\n").size());
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string_view::npos)
            end = lines.size();
        if (at != 0)
            text += '\n';
        text.append(indent, ' ');
        text += lines.substr(at + IndentStep, end - at - IndentStep);
        at = end + 1;
    }
    return text;
}

}  // namespace streaming
