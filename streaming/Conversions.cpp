// Stored values as plain types, and the Windows-1250 code page of old 8-bit strings.
#include "streaming/Conversions.h"

#include "streaming/Unicode.h"

#include <array>
#include <cstdio>

namespace streaming {

Error ConversionError(std::string message)
{
    return Error{std::move(message)};
}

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
    if (number.value() < INT32_MIN || number.value() > INT32_MAX)
        return ConversionError(std::to_string(number.value()) + " is out of range");
    return static_cast<int>(number.value());
}

Result<int> ToPositive(const Value& value)
{
    const Result<int> number = ToInt32(value);
    if (number && number.value() <= 0)
        return ConversionError(std::to_string(number.value()) + " is not positive");
    return number;
}

Result<int> IntRange::operator()(const Value& value) const
{
    const Result<std::int64_t> number = ToInteger(value);
    if (!number)
        return number.error();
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
    if (const auto* binary = std::get_if<Binary>(&value))
        return binary->bytes;
    return WrongKind("binary data", value);
}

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
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            return ConversionError("unpaired surrogate in a wide string");
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Bytes 0x80 to 0xFF; 0 where the code page defines no character.
static constexpr std::array<char16_t, 128> windows1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

std::optional<char32_t> FromWindows1250(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    const char16_t code = windows1250[byte - 0x80u];
    if (code == 0)
        return std::nullopt;
    return code;
}

static Result<std::string> EightBitToUtf8(std::string_view bytes)
{
    if (FindInvalidUtf8(bytes) == std::string::npos)
        return std::string(bytes);
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::optional<char32_t> code = FromWindows1250(byte);
        if (!code) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            return ConversionError(std::string("not UTF-8, and byte ") + hex + " at offset " + std::to_string(i) +
                                   " is no Windows-1250 character");
        }
        AppendUtf8(out, *code);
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
    if (text->kind != TextKind::Utf8String)
        return EightBitToUtf8(text->bytes);
    if (FindInvalidUtf8(text->bytes) != std::string::npos)
        return ConversionError("invalid UTF-8 in a string");
    return std::string(text->bytes);
}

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
