// Stored values as plain types.
#include "streaming/Conversions.h"

#include "streaming/Unicode.h"

#include <cstdio>

namespace streaming {

Error ConversionError(std::string message)
{
    return Error{std::move(message)};
}

// Names the type actually stored, so the message differs between, say, String and LString.
static Error WrongKind(const char* expected, const Value& value)
{
    return ConversionError(std::string("expected ") + expected + ", found " + std::string(TypeName(TypeOf(value))));
}

Result<std::int64_t> ToInteger(const Value& value)
{
    if (const auto* integer = std::get_if<Integer>(&value))
        return integer->value;
    return WrongKind("an integer", value);
}

Result<int> ToInt32(const Value& value)
{
    const Result<std::int64_t> number = ToInteger(value);
    if (!number)
        return number.error();
    // Compared while still 64 bits wide, because the cast below would silently change a number
    // such as 2147483648.
    if (number.value() < INT32_MIN || number.value() > INT32_MAX)
        return ConversionError(std::to_string(number.value()) + " is out of range");
    return static_cast<int>(number.value());
}

Result<int> ToPositive(const Value& value)
{
    const Result<int> number = ToInt32(value);
    // A failed conversion skips this test and is returned below with its own message.
    if (number && number.value() <= 0)
        return ConversionError(std::to_string(number.value()) + " is not positive");
    return number;
}

Result<int> IntRange::operator()(const Value& value) const
{
    const Result<std::int64_t> number = ToInteger(value);
    if (!number)
        return number.error();
    // Both ends are allowed, so a default IntRange accepts only 0, and one with lowest above
    // highest accepts nothing. The bounds are ints and the number is still 64 bits wide, so
    // whatever passes also fits the cast.
    if (number.value() < lowest || number.value() > highest)
        return ConversionError(std::to_string(number.value()) + " is out of range " + std::to_string(lowest) + ".." +
                               std::to_string(highest));
    return static_cast<int>(number.value());
}

Result<bool> ToBoolean(const Value& value)
{
    if (const auto* boolean = std::get_if<Boolean>(&value))
        return boolean->value;
    return WrongKind("True or False", value);
}

Result<std::string> ToIdentifier(const Value& value)
{
    if (const auto* identifier = std::get_if<Identifier>(&value))
        return std::string(identifier->name);
    return WrongKind("an identifier", value);
}

Result<std::string_view> ToBinary(const Value& value)
{
    // Nothing is copied, so the result must not be used after the bytes it refers to are gone.
    if (const auto* binary = std::get_if<Binary>(&value))
        return binary->bytes;
    return WrongKind("binary data", value);
}

// Writes one to four bytes, the first telling how many, the others carrying six bits each. U+0141
// takes the second branch: 0x141 >> 6 is 5, giving C5, and the low six bits are 1, giving 81.
// Surrogates are not checked for here, so Utf16ToUtf8 rejects unpaired ones before calling.
static void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

static Result<std::string> Utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        // A high surrogate counts only with a low one right after it, and the bound is tested
        // before that unit is read. For D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600,
        // and the extra step of i skips the low half.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Reached by a low surrogate with no high one before it, and by a high one that is
            // last or followed by anything but a low one.
            return ConversionError("unpaired surrogate in a wide string");
        }
        AppendUtf8(out, code);
    }
    return out;
}

static Result<std::string> EightBitToUtf8(std::string_view bytes)
{
    std::string out;
    // Characters are appended as they are decoded. The return value is the offset of the first
    // byte that has no character, or npos, and on an error the text gathered so far is dropped.
    const std::size_t undefined = DecodeEightBit(bytes, [&](char32_t code) { AppendUtf8(out, code); });
    if (undefined != std::string_view::npos) {
        // Room for 0x, two digits and the closing zero. The cast to unsigned char below matters
        // where char is signed: byte 81 would otherwise widen to a negative int and print as more
        // than two digits.
        char hex[5];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[undefined]));
        return ConversionError(std::string("not UTF-8, and byte ") + hex + " at offset " + std::to_string(undefined) +
                               " is no Windows-1250 character");
    }
    return out;
}

Result<std::string> ToText(const Value& value)
{
    if (const auto* wide = std::get_if<WideText>(&value))
        return Utf16ToUtf8(wide->units);
    const auto* text = std::get_if<Text>(&value);
    if (!text)
        return WrongKind("a string", value);
    // String and LString both go this way, since they differ only in the size of their length
    // field.
    if (text->kind != TextKind::Utf8String)
        return EightBitToUtf8(text->bytes);
    // The bytes are returned unchanged, so they are checked first.
    if (FindInvalidUtf8(text->bytes) != std::string::npos)
        return ConversionError("invalid UTF-8 in a string");
    return std::string(text->bytes);
}

// The first item that fails ends the conversion, and its error is returned without the item's
// index. An empty list gives an empty vector, not an error.
Result<std::vector<std::string>> ToTexts(const Value& value)
{
    const auto* list = std::get_if<List>(&value);
    if (!list)
        return WrongKind("a list of strings", value);
    std::vector<std::string> texts;
    texts.reserve(list->values.size());
    for (const Value& item : list->values) {
        Result<std::string> text = ToText(item);
        if (!text)
            return text.error();
        texts.push_back(std::move(text).value());
    }
    return texts;
}

}  // namespace streaming
