// Identifier and keyword rules of stored forms.
#include "streaming/Rules.h"

namespace streaming {

bool IsIdentifier(std::string_view text)
{
    if (text.empty() || !IsIdentifierStart(text.front()))
        return false;
    for (char c : text)
        if (!IsIdentifierPart(c))
            return false;
    return true;
}

// One pass, since every property name of a stream is checked.
bool IsDottedIdentifier(std::string_view text)
{
    bool atStart = true;  // of a part: a letter or '_' must come
    for (char c : text) {
        if (atStart ? !IsIdentifierStart(c) : !(IsIdentifierPart(c) || c == '.'))
            return false;
        atStart = c == '.';
    }
    return !atStart;
}

bool IsValueKeyword(std::string_view word)
{
    if (word.size() != 3 && word.size() != 4 && word.size() != 5)
        return false;
    return EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false") || EqualsIgnoringCase(word, "nil");
}

bool IsComponentKeyword(std::string_view word)
{
    if (word.size() != 3 && word.size() != 6 && word.size() != 9)
        return false;
    return EqualsIgnoringCase(word, "object") || EqualsIgnoringCase(word, "inherited") ||
           EqualsIgnoringCase(word, "inline") || EqualsIgnoringCase(word, "end");
}

}  // namespace streaming
