// Identifier and keyword rules of stored forms: the parts the inline checks in Rules.h leave.
#include "streaming/Rules.h"

namespace streaming {

bool IsDottedPath(std::string_view text)
{
    bool atStart = true;  // of a part: a letter or '_' must come
    for (char c : text) {
        if (atStart ? !IsIdentifierStart(c) : !(IsIdentifierPart(c) || c == '.'))
            return false;
        atStart = c == '.';
    }
    return !text.empty() && !atStart;
}

// The first letter in lower case: this one byte rules most words of a keyword's length out.
static char FirstLower(std::string_view word)
{
    return static_cast<char>(word.front() | 0x20);
}

bool IsValueKeywordOfItsLength(std::string_view word)
{
    const char first = FirstLower(word);
    if (first != 't' && first != 'f' && first != 'n')
        return false;
    return SameText(word, "true") || SameText(word, "false") || SameText(word, "nil");
}

bool IsComponentKeywordOfItsLength(std::string_view word)
{
    const char first = FirstLower(word);
    if (first != 'o' && first != 'i' && first != 'e')
        return false;
    return SameText(word, "object") || SameText(word, "inherited") ||
           SameText(word, "inline") || SameText(word, "end");
}

}  // namespace streaming
