// Printer of the text form, the inverse of the text parser.
#include "streaming/TextPrinter.h"

#include "streaming/Unicode.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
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

// The shortest digits that read back to `number`, exponent written "E20", "E-7".
template <class Float>
std::string FloatText(Float number)
{
    std::string text;
    AppendNumber(text, number);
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

class TextPrinter {
public:
    std::string Print(const Component& form)
    {
        PrintComponent(form, 0);
        return std::move(out_);
    }

private:
    std::string out_;

    void NewLine(std::size_t indent)
    {
        out_ += '\n';
        out_.append(indent, ' ');
    }

    // object = keyword [name ":"] class ["[" position "]"] NL { property NL } { object } "end" NL
    void PrintComponent(const Component& component, std::size_t indent)
    {
        out_.append(indent, ' ');
        out_ += component.flags & FlagInline ? "inline " : component.flags & FlagInherited ? "inherited " : "object ";
        if (!component.name.empty())
            out_ += component.name + ": ";
        out_ += component.className;
        if (component.childPosition)
            PrintPosition(*component.childPosition);
        out_ += '\n';
        for (const Property& property : component.properties) {
            PrintProperty(property, indent + IndentStep);
            out_ += '\n';
        }
        for (const Component& child : component.children)
            PrintComponent(child, indent + IndentStep);
        out_.append(indent, ' ');
        out_ += "end\n";
    }

    // property = name " = " value, or name " =" and a long string's pieces on the lines below
    void PrintProperty(const Property& property, std::size_t indent)
    {
        out_.append(indent, ' ');
        out_ += property.name;
        if (StringLength(property.value) > StringPiece) {
            out_ += " =";
            NewLine(indent + IndentStep);
            PrintValue(property.value, indent + IndentStep);
        } else {
            out_ += " = ";
            PrintValue(property.value, indent);
        }
    }

    void PrintPosition(const Position& position)
    {
        out_ += " [";
        AppendNumber(out_, position.value);
        out_ += ']';
    }

    // Characters as printed: bytes of an 8-bit string, UTF-16 units otherwise; 0 for non-strings.
    static std::size_t StringLength(const Value& value)
    {
        if (const auto* text = std::get_if<Text>(&value))
            return text->kind == TextKind::Utf8String ? Utf16Of(*text).size() : text->bytes.size();
        if (const auto* wide = std::get_if<WideText>(&value))
            return wide->units.size();
        return 0;
    }

    static std::u16string Utf16Of(const Text& utf8String)
    {
        std::u16string units;
        if (Utf8ToUtf16(utf8String.bytes, units) != std::string_view::npos)
            throw std::invalid_argument("a UTF-8 string that is not UTF-8");
        return units;
    }

    // A value starting where the output stands, on a line indented by `indent`; lines it adds
    // inside brackets are indented one level more.
    void PrintValue(const Value& value, std::size_t indent)
    {
        std::visit(Overloaded{
                       [&](const Integer& integer) { AppendNumber(out_, integer.value); },
                       [&](const Float& number) { PrintFloat(number); },
                       [&](const Currency& currency) { PrintCurrency(currency.scaled); },
                       [&](const Text& text) {
                           if (text.kind == TextKind::Utf8String)
                               PrintString(std::u16string_view(Utf16Of(text)), indent);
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
                       [&](const List& list) {
                           out_ += '(';
                           for (const Value& element : list.values) {
                               NewLine(indent + IndentStep);
                               PrintValue(element, indent + IndentStep);
                           }
                           out_ += ')';
                       },
                       [&](const Binary& binary) { PrintBinary(binary.bytes, indent + IndentStep); },
                       [&](const Collection& collection) { PrintCollection(collection, indent); },
                   },
                   value);
    }

    void PrintFloat(const Float& number)
    {
        switch (number.kind) {
        case FloatKind::Extended:
        case FloatKind::Double: {
            const std::string text = FloatText(number.value);
            out_ += text;
            if (text.find_first_of(".E") == std::string::npos)
                out_ += ".0";  // without it the number reads back as an integer
            break;
        }
        case FloatKind::Single: out_ += FloatText(static_cast<float>(number.value)) + 's'; break;
        case FloatKind::Date: out_ += FloatText(static_cast<double>(number.value)) + 'd'; break;
        }
    }

    void PrintCollection(const Collection& collection, std::size_t indent)
    {
        out_ += '<';
        for (const CollectionItem& item : collection.items) {
            NewLine(indent + IndentStep);
            out_ += "item";
            if (item.order)
                PrintPosition(*item.order);
            for (const Property& property : item.properties) {
                out_ += '\n';
                PrintProperty(property, indent + 2 * IndentStep);
            }
            NewLine(indent + IndentStep);
            out_ += "end";
        }
        out_ += '>';
    }

    // The value x 10000 as a decimal with up to four places: 15000 -> 1.5c.
    void PrintCurrency(std::int64_t scaled)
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
    void PrintString(Units units, std::size_t indent)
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
    void PrintBinary(std::string_view bytes, std::size_t indent)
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
};

}  // namespace

std::string PrintText(const Component& form)
{
    return TextPrinter().Print(form);
}

}  // namespace streaming

namespace streaming {

std::string PrintProperty(const Property& property, std::size_t indent)
{
    // Printed as the one property of a component, whose properties stand IndentStep in; then
    // moved to `indent`.
    Component holder;
    holder.className = "T";
    holder.properties.push_back(property);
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
