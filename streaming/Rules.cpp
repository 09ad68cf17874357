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

bool IsDottedIdentifier(std::string_view text)
{
    for (;;) {
        const std::size_t dot = text.find('.');
        if (!IsIdentifier(text.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        text.remove_prefix(dot + 1);
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool IsValueKeyword(std::string_view word)
{
    return EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false") || EqualsIgnoringCase(word, "nil");
}

bool IsComponentKeyword(std::string_view word)
{
    return EqualsIgnoringCase(word, "object") || EqualsIgnoringCase(word, "inherited") ||
           EqualsIgnoringCase(word, "inline") || EqualsIgnoringCase(word, "end");
}

}  // namespace streaming
