// UTF-8 decoding for the places where a string's encoding matters: wide strings in the text
// form, UTF-8 strings in a binary stream, and the one reading of 8-bit strings that the window,
// the printer and both readers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace streaming {

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), with its code point in
// `codePoint`; 0 when the bytes there are not one (overlong, surrogate, past U+10FFFF, cut short).
std::size_t DecodeUtf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint);

// Appends `codePoint` as one or two UTF-16 code units.
void AppendUtf16(std::u16string& out, char32_t codePoint);

// Decodes all of `utf8` onto `out`; returns the offset of the first ill-formed byte, or npos.
std::size_t Utf8ToUtf16(std::string_view utf8, std::u16string& out);

// The offset of the first ill-formed byte of `utf8`, or npos.
std::size_t FindInvalidUtf8(std::string_view utf8);

// The Unicode code point of a Windows-1250 byte; nullopt for the five bytes it leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98).
std::optional<char32_t> FromWindows1250(unsigned char byte);

// The characters of an 8-bit string (String, LString, raw bytes in a quoted text string). A file
// written in a UTF-8 editor holds UTF-8 there, an old one Windows-1250 (the Slovak code page):
// bytes that are well-formed UTF-8 are read as UTF-8, any others one Windows-1250 character a
// byte. Hands each code point to `take`; returns the offset of the first byte that is no
// character (one of the five, in a string that is not UTF-8), or npos.
template <class Take>
std::size_t DecodeEightBit(std::string_view bytes, Take take)
{
    if (FindInvalidUtf8(bytes) == std::string_view::npos) {
        for (std::size_t at = 0; at < bytes.size();) {
            char32_t codePoint = 0;
            at += DecodeUtf8Sequence(bytes, at, codePoint);
            take(codePoint);
        }
        return std::string_view::npos;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const std::optional<char32_t> codePoint = FromWindows1250(static_cast<unsigned char>(bytes[at]));
        if (!codePoint)
            return at;
        take(*codePoint);
    }
    return std::string_view::npos;
}

// DecodeEightBit onto `out` as UTF-16.
std::size_t EightBitToUtf16(std::string_view bytes, std::u16string& out);

// The part of FindUndefinedEightBit from the first byte beyond ASCII on.
std::size_t FindUndefinedBeyondAscii(std::string_view bytes, std::size_t firstBeyond);

// DecodeEightBit's verdict alone, without decoding: the offset of the first byte that is no
// character, or npos. Inline, eight bytes a step: the readers check every 8-bit string, and
// nearly all are plain ASCII.
inline std::size_t FindUndefinedEightBit(std::string_view bytes)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if ((word & HighBits) != 0)
            break;
    }
    for (; at < bytes.size(); ++at)
        if (static_cast<unsigned char>(bytes[at]) >= 0x80)
            return FindUndefinedBeyondAscii(bytes, at);
    return std::string_view::npos;
}

}  // namespace streaming
