// Rules the text form and the binary stream share: what a name may be and how deep things nest.
// Both readers apply the same rules, so whatever one accepts the other can express.
#pragma once

#include "rtl/Text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace streaming {

// Components, lists and collections nested deeper than this are refused.
inline constexpr int MaxDepth = 100;

// Names and identifiers are short strings in a binary stream.
inline constexpr std::size_t MaxShortString = 255;

// A component's header starts with its class name's length byte, or with a prefix byte of 0xF0
// and above; a longer class name would be read as a prefix, so none is written or read.
inline constexpr std::size_t MaxClassName = 0xEF;

// What a byte may be in an identifier, looked up in one step: names are checked on every read.
inline constexpr unsigned char IdentifierStart = 1, IdentifierPart = 2;
inline constexpr auto IdentifierBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>((letter ? IdentifierStart | IdentifierPart : 0) |
                                                                        (c >= '0' && c <= '9' ? IdentifierPart : 0));
    }
    return table;
}();

inline bool IsIdentifierStart(char c)
{
    return (IdentifierBytes[static_cast<unsigned char>(c)] & IdentifierStart) != 0;
}

inline bool IsIdentifierPart(char c)
{
    return (IdentifierBytes[static_cast<unsigned char>(c)] & IdentifierPart) != 0;
}

// The classes of all bytes of `text` joined by AND: one table lookup a byte, four at a time,
// no branch but the loop's.
inline unsigned CommonClass(std::string_view text)
{
    const auto classOf = [&](std::size_t i) -> unsigned { return IdentifierBytes[static_cast<unsigned char>(text[i])]; };
    unsigned common = IdentifierStart | IdentifierPart;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4)
        common &= classOf(i) & classOf(i + 1) & classOf(i + 2) & classOf(i + 3);
    for (; i < text.size(); ++i)
        common &= classOf(i);
    return common;
}

// An ASCII letter or '_', then letters, digits and '_'. Inline with the checks below: every
// name read takes them.
inline bool IsIdentifier(std::string_view text)
{
    return !text.empty() && IsIdentifierStart(text.front()) && (CommonClass(text) & IdentifierPart) != 0;
}

// Identifiers joined by single dots, checked a byte at a time: the names with a dot take it.
bool IsDottedPath(std::string_view text);

// Identifiers joined by single dots: "Font.Height", "DataModule1.Table1". Most names have no
// dot and take IsIdentifier's one pass.
inline bool IsDottedIdentifier(std::string_view text)
{
    return IsIdentifier(text) || IsDottedPath(text);
}

bool IsValueKeywordOfItsLength(std::string_view word);
bool IsComponentKeywordOfItsLength(std::string_view word);

// True, False and nil: value words that cannot be identifiers. The length rules most words out.
inline bool IsValueKeyword(std::string_view word)
{
    return word.size() >= 3 && word.size() <= 5 && IsValueKeywordOfItsLength(word);
}

// object, inherited, inline and end: words that start or end a component, so no property name.
// The length rules most words out.
inline bool IsComponentKeyword(std::string_view word)
{
    return (word.size() == 3 || word.size() == 6 || word.size() == 9) && IsComponentKeywordOfItsLength(word);
}

}  // namespace streaming
