// Tree comparison and normalisation for the fuzzers.
#include "TreeEquality.h"

#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fuzz {

using namespace streaming;

namespace {

bool IsFloat(ValueType type)
{
    return type == ValueType::Extended || type == ValueType::Double || type == ValueType::Single || type == ValueType::Date;
}

bool SameValue(const Value& a, const Value& b);

bool SameProperties(const std::vector<Property>& a, const std::vector<Property>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Property& x, const Property& y) {
        return x.name == y.name && SameValue(x.value, y.value);
    });
}

bool SameOptional(const std::optional<Value>& a, const std::optional<Value>& b)
{
    return a.has_value() == b.has_value() && (!a || SameValue(*a, *b));
}

bool SameValue(const Value& a, const Value& b)
{
    if (a.type != b.type)
        return false;
    if (IsFloat(a.type))
        return a.number == b.number && std::signbit(a.number) == std::signbit(b.number);
    switch (a.type) {
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
    case ValueType::Currency: return a.integer == b.integer;
    case ValueType::String:
    case ValueType::LString:
    case ValueType::Ident:
    case ValueType::Binary:
    case ValueType::Utf8String: return a.bytes == b.bytes;
    case ValueType::WString: return a.wide == b.wide;
    case ValueType::Set: return a.identifiers == b.identifiers;
    case ValueType::List: return std::equal(a.list.begin(), a.list.end(), b.list.begin(), b.list.end(), SameValue);
    case ValueType::Collection:
        return std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(),
                          [](const CollectionItem& x, const CollectionItem& y) {
                              return SameOptional(x.order, y.order) && SameProperties(x.properties, y.properties);
                          });
    default: return true;
    }
}

// Applies `normalise` to every value of the tree, depth first.
template <class Normalise>
void ForEachValue(Value& value, const Normalise& normalise)
{
    for (Value& element : value.list)
        ForEachValue(element, normalise);
    for (CollectionItem& item : value.items) {
        if (item.order)
            ForEachValue(*item.order, normalise);
        for (Property& property : item.properties)
            ForEachValue(property.value, normalise);
    }
    normalise(value);
}

template <class Normalise>
void ForEachValue(Component& component, const Normalise& normalise)
{
    if (component.childPosition)
        ForEachValue(*component.childPosition, normalise);
    for (Property& property : component.properties)
        ForEachValue(property.value, normalise);
    for (Component& child : component.children)
        ForEachValue(child, normalise);
}

void DoubleAsExtended(Value& value)
{
    if (value.type == ValueType::Double)
        value.type = ValueType::Extended;
}

void AsTextReadsIt(Value& value)
{
    DoubleAsExtended(value);
    switch (value.type) {
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
        value.type = value.integer >= INT8_MIN && value.integer <= INT8_MAX     ? ValueType::Int8
                     : value.integer >= INT16_MIN && value.integer <= INT16_MAX ? ValueType::Int16
                     : value.integer >= INT32_MIN && value.integer <= INT32_MAX ? ValueType::Int32
                                                                                : ValueType::Int64;
        return;
    case ValueType::String:
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::WString: break;
    default: return;
    }
    std::u16string units;
    if (value.type == ValueType::WString)
        units = value.wide;
    else if (value.type == ValueType::Utf8String)
        Utf8ToUtf16(value.bytes, units);
    else
        for (const char c : value.bytes)
            units += static_cast<char16_t>(static_cast<unsigned char>(c));
    value.bytes.clear();
    value.wide.clear();
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; })) {
        for (const char16_t unit : units)
            value.bytes += static_cast<char>(unit);
        value.type = value.bytes.size() <= MaxShortString ? ValueType::String : ValueType::LString;
    } else {
        value.wide = std::move(units);
        value.type = ValueType::WString;
    }
}

}  // namespace

bool SameTree(const Component& a, const Component& b)
{
    return a.flags == b.flags && SameOptional(a.childPosition, b.childPosition) && a.className == b.className &&
           a.name == b.name && SameProperties(a.properties, b.properties) &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), SameTree);
}

Component StreamEquivalent(Component tree)
{
    ForEachValue(tree, DoubleAsExtended);
    return tree;
}

Component TextEquivalent(Component tree)
{
    ForEachValue(tree, AsTextReadsIt);
    return tree;
}

}  // namespace fuzz
