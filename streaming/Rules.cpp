// Identifier and keyword rules of stored forms.
#include "streaming/Rules.h"

namespace streaming {

// The classes of all bytes of `text` joined by AND: one table lookup a byte, four at a time,
// no branch but the loop's.
static unsigned CommonClass(std::string_view text)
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

bool IsIdentifier(std::string_view text)
{
    return !text.empty() && IsIdentifierStart(text.front()) && (CommonClass(text) & IdentifierPart) != 0;
}

// Names are checked on every read, and most have no dot: those take IsIdentifier's one pass.
bool IsDottedIdentifier(std::string_view text)
{
    if (IsIdentifier(text))
        return true;
    bool atStart = true;  // of a part: a letter or '_' must come
    for (char c : text) {
        if (atStart ? !IsIdentifierStart(c) : !(IsIdentifierPart(c) || c == '.'))
            return false;
        atStart = c == '.';
    }
    return !text.empty() && !atStart;
}

// The first letter in lower case: the keyword tests below are made on every name read, and
// this one byte rules most names out.
static char FirstLower(std::string_view word)
{
    return static_cast<char>(word.front() | 0x20);
}

bool IsValueKeyword(std::string_view word)
{
    if (word.size() < 3 || word.size() > 5)
        return false;
    const char first = FirstLower(word);
    if (first != 't' && first != 'f' && first != 'n')
        return false;
    return EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false") || EqualsIgnoringCase(word, "nil");
}

bool IsComponentKeyword(std::string_view word)
{
    if (word.size() != 3 && word.size() != 6 && word.size() != 9)
        return false;
    const char first = FirstLower(word);
    if (first != 'o' && first != 'i' && first != 'e')
        return false;
    return EqualsIgnoringCase(word, "object") || EqualsIgnoringCase(word, "inherited") ||
           EqualsIgnoringCase(word, "inline") || EqualsIgnoringCase(word, "end");
}

}  // namespace streaming
