// Stored values as the plain types that a program's properties take: integers in a range, truth
// values, identifiers, texts in UTF-8, lists of texts, binary data, sets of names and values
// given by name or by number. Each gives the value, or what is wrong with the stored one in
// words and without a position ("expected an integer, found String"): the caller knows which
// property it was reading.
#pragma once

#include "streaming/Result.h"
#include "streaming/Rules.h"
#include "streaming/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace streaming {

// An error of a conversion: the message alone.
Error ConversionError(std::string message);

// Any integer; "expected an integer, found String" for any other kind.
Result<std::int64_t> ToInteger(const Value& value);

// An integer that fits in 32 bits: "5000000000 is out of range" beyond.
Result<int> ToInt32(const Value& value);

// A positive 32-bit integer: "0 is not positive".
Result<int> ToPositive(const Value& value);

// An integer from `lowest` to `highest`: "1001 is out of range -1000..1000".
struct IntRange {
    int lowest = 0;
    int highest = 0;
    Result<int> operator()(const Value& value) const;
};

// True or False.
Result<bool> ToBoolean(const Value& value);

// An identifier, such as the name of a method.
Result<std::string> ToIdentifier(const Value& value);

// Binary data; the view is into `value`.
Result<std::string_view> ToBinary(const Value& value);

// A text as UTF-8, from any string kind. A wide string is UTF-16 and a UTF-8 string must be well
// formed. An 8-bit string is read as DecodeEightBit reads it, as the printer does too (UTF-8
// where it is UTF-8, else Windows-1250). A byte that Windows-1250 leaves undefined is an error
// rather than a replacement character, so that a damaged file is noticed instead of shown wrong.
Result<std::string> ToText(const Value& value);

// A list of texts: Items.Strings = ('a' 'b').
Result<std::vector<std::string>> ToTexts(const Value& value);

// A set of names, [fsBold, fsItalic], as a record of flags: each name in `flags` sets its member
// of S. `what` names a flag in the error: "unknown font style fsShadow".
template <class S>
struct NamedFlag {
    std::string_view name;
    bool S::*flag;
};

template <class S>
Result<S> ToFlags(const Value& value, std::span<const NamedFlag<S>> flags, std::string_view what)
{
    const auto* set = std::get_if<Set>(&value);
    if (!set)
        return ConversionError("expected a set, found " + std::string(TypeName(TypeOf(value))));
    S result{};
    for (const std::string_view name : set->names) {
        const NamedFlag<S>* found = nullptr;
        for (const NamedFlag<S>& candidate : flags)
            if (SameText(candidate.name, name))
                found = &candidate;
        if (!found)
            return ConversionError("unknown " + std::string(what) + " " + std::string(name));
        result.*found->flag = true;
    }
    return result;
}

// A value stored by name (an identifier) or by number: `fromName` and `fromNumber` say what each
// stands for. `what` names the value in the error: "unknown colour clBtnFaec", "invalid colour 318767104".
template <class T>
Result<T> ToNamedOrNumber(const Value& value, std::string_view what, std::optional<T> (*fromName)(std::string_view),
                          std::optional<T> (*fromNumber)(std::int64_t))
{
    if (const auto* identifier = std::get_if<Identifier>(&value)) {
        if (const std::optional<T> named = fromName(identifier->name))
            return *named;
        return ConversionError("unknown " + std::string(what) + " " + std::string(identifier->name));
    }
    const Result<std::int64_t> number = ToInteger(value);
    if (!number)
        return number.error();
    if (const std::optional<T> numbered = fromNumber(number.value()))
        return *numbered;
    return ConversionError("invalid " + std::string(what) + " " + std::to_string(number.value()));
}

}  // namespace streaming
