// UTF-8 decoding for the places where a string's encoding matters: wide strings in the text
// form, and UTF-8 strings in a binary stream.
#pragma once

#include <cstddef>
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

}  // namespace streaming
