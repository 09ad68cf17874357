// The rules of a tree to be written or printed.
#include "streaming/TreeRules.h"

#include "streaming/Extended.h"
#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <cmath>

namespace streaming {
namespace {

// Half a last bit past the greatest finite value: the least magnitude that rounds to infinity.
constexpr long double SingleOverflow = (2.0L - 0x1p-24L) * 0x1p127L;
constexpr long double DoubleOverflow = (2.0L - 0x1p-53L) * 0x1p1023L;

ErrorKind FaultOfName(std::string_view name, bool (*isValid)(std::string_view))
{
    if (name.size() > MaxShortString)
        return ErrorKind::NameTooLong;
    return isValid(name) ? ErrorKind::None : ErrorKind::InvalidIdentifier;
}

ErrorKind FaultOfFloat(const Float& number)
{
    if (std::isnan(number.value))
        return ErrorKind::NotFinite;
    switch (number.kind) {
    case FloatKind::Single:
        return std::fabs(number.value) >= SingleOverflow ? ErrorKind::NumberOutOfRange : ErrorKind::None;
    case FloatKind::Date:
        return std::fabs(number.value) >= DoubleOverflow ? ErrorKind::NumberOutOfRange : ErrorKind::None;
    case FloatKind::Extended:
    case FloatKind::Double: {
        // Double is written as Extended. The text form cannot spell a subnormal Extended exactly,
        // so neither reader takes one.
        const std::optional<long double> rounded = RoundToExtended(number.value);
        if (!rounded || std::fpclassify(*rounded) == FP_SUBNORMAL)
            return ErrorKind::NumberOutOfRange;
        return ErrorKind::None;
    }
    }
    return ErrorKind::None;
}

ErrorKind FaultOfText(const Text& text)
{
    if (text.kind == TextKind::Utf8String)
        return FindInvalidUtf8(text.bytes) == std::string_view::npos ? ErrorKind::None : ErrorKind::InvalidUtf8;
    return FindUndefinedEightBit(text.bytes) == std::string_view::npos ? ErrorKind::None : ErrorKind::NotWindows1250;
}

ErrorKind FaultOfSet(const Set& set)
{
    for (const std::string_view name : set.names) {
        if (name.empty())
            return ErrorKind::EmptySetElement;
        if (const ErrorKind fault = FaultOfName(name, IsIdentifier); fault != ErrorKind::None)
            return fault;
    }
    return ErrorKind::None;
}

}  // namespace

ErrorKind FaultOfHead(std::uint8_t flags, std::string_view className, std::string_view name)
{
    if ((flags & ~(FlagInherited | FlagInline)) != 0)
        return ErrorKind::UnknownComponentFlags;
    if ((flags & FlagInherited) && (flags & FlagInline))
        return ErrorKind::InheritedAndInline;
    if (className.empty())
        return ErrorKind::MissingClassName;
    if (className.size() > MaxClassName)
        return ErrorKind::ClassNameTooLong;
    if (!IsIdentifier(className))
        return ErrorKind::InvalidIdentifier;
    return FaultOfName(name, [](std::string_view text) { return text.empty() || IsIdentifier(text); });
}

ErrorKind FaultOfPropertyName(std::string_view name)
{
    if (name.empty())
        return ErrorKind::MissingPropertyName;
    if (const ErrorKind fault = FaultOfName(name, IsDottedIdentifier); fault != ErrorKind::None)
        return fault;
    return IsComponentKeyword(name) ? ErrorKind::ReservedWord : ErrorKind::None;
}

ErrorKind FaultOfScalar(const Value& value)
{
    if (const auto* number = std::get_if<Float>(&value))
        return FaultOfFloat(*number);
    if (const auto* text = std::get_if<Text>(&value))
        return FaultOfText(*text);
    if (const auto* identifier = std::get_if<Identifier>(&value)) {
        if (const ErrorKind fault = FaultOfName(identifier->name, IsDottedIdentifier); fault != ErrorKind::None)
            return fault;
        return IsValueKeyword(identifier->name) ? ErrorKind::ReservedWord : ErrorKind::None;
    }
    if (const auto* set = std::get_if<Set>(&value))
        return FaultOfSet(*set);
    return ErrorKind::None;
}

}  // namespace streaming
