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
    return EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false") || EqualsIgnoringCase(word, "nil");
}

bool IsComponentKeywordOfItsLength(std::string_view word)
{
    const char first = FirstLower(word);
    if (first != 'o' && first != 'i' && first != 'e')
        return false;
    return EqualsIgnoringCase(word, "object") || EqualsIgnoringCase(word, "inherited") ||
           EqualsIgnoringCase(word, "inline") || EqualsIgnoringCase(word, "end");
}

}  // namespace streaming
