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

bool SameValue(const Value& a, const Value& b);

bool SameProperties(const std::vector<Property>& a, const std::vector<Property>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Property& x, const Property& y) {
        return x.name == y.name && SameValue(x.value, y.value);
    });
}

bool SamePosition(const std::optional<Position>& a, const std::optional<Position>& b)
{
    return a.has_value() == b.has_value() && (!a || (a->value == b->value && a->width == b->width));
}

bool SameItem(const CollectionItem& a, const CollectionItem& b)
{
    return SamePosition(a.order, b.order) && SameProperties(a.properties, b.properties);
}

// Same kind and same contents, floats bit for bit.
bool SameValue(const Value& a, const Value& b)
{
    if (a.index() != b.index())
        return false;
    return std::visit(
        Overloaded{
            [&](const Integer& x) {
                const auto& y = std::get<Integer>(b);
                return x.value == y.value && x.width == y.width;
            },
            [&](const Float& x) {
                const auto& y = std::get<Float>(b);
                return x.kind == y.kind && x.value == y.value && std::signbit(x.value) == std::signbit(y.value);
            },
            [&](const Currency& x) { return x.scaled == std::get<Currency>(b).scaled; },
            [&](const Text& x) {
                const auto& y = std::get<Text>(b);
                return x.kind == y.kind && x.bytes == y.bytes;
            },
            [&](const WideText& x) { return x.units == std::get<WideText>(b).units; },
            [&](const Identifier& x) { return x.name == std::get<Identifier>(b).name; },
            [&](const Boolean& x) { return x.value == std::get<Boolean>(b).value; },
            [&](const Nil&) { return true; },
            [&](const Set& x) { return x.names == std::get<Set>(b).names; },
            [&](const List& x) {
                const auto& y = std::get<List>(b).values;
                return std::equal(x.values.begin(), x.values.end(), y.begin(), y.end(), SameValue);
            },
            [&](const Binary& x) { return x.bytes == std::get<Binary>(b).bytes; },
            [&](const Collection& x) {
                const auto& y = std::get<Collection>(b).items;
                return std::equal(x.items.begin(), x.items.end(), y.begin(), y.end(), SameItem);
            },
        },
        a);
}

// Applies `onValue` to every value of the tree, depth first, and `onPosition` to every child
// position and item order.
template <class OnValue, class OnPosition>
void Walk(Value& value, const OnValue& onValue, const OnPosition& onPosition)
{
    if (auto* list = std::get_if<List>(&value))
        for (Value& element : list->values)
            Walk(element, onValue, onPosition);
    if (auto* collection = std::get_if<Collection>(&value))
        for (CollectionItem& item : collection->items) {
            onPosition(item.order);
            for (Property& property : item.properties)
                Walk(property.value, onValue, onPosition);
        }
    onValue(value);
}

template <class OnValue, class OnPosition>
void Walk(Component& component, const OnValue& onValue, const OnPosition& onPosition)
{
    onPosition(component.childPosition);
    for (Property& property : component.properties)
        Walk(property.value, onValue, onPosition);
    for (Component& child : component.children)
        Walk(child, onValue, onPosition);
}

void DoubleAsExtended(Value& value)
{
    if (auto* number = std::get_if<Float>(&value); number && number->kind == FloatKind::Double)
        number->kind = FloatKind::Extended;
}

// Positions print as their number and read back in the smallest width.
void PositionAsTextReadsIt(std::optional<Position>& position)
{
    if (position)
        position->width = SmallestWidth(position->value);
}

// Strings as the printer spells them: one UTF-16 unit a character.
std::u16string UnitsOf(const Value& value)
{
    std::u16string units;
    if (const auto* wide = std::get_if<WideText>(&value))
        return wide->units;
    const Text& text = std::get<Text>(value);
    if (text.kind == TextKind::Utf8String)
        Utf8ToUtf16(text.bytes, units);
    else
        for (const char c : text.bytes)
            units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return units;
}

void AsTextReadsIt(Value& value)
{
    DoubleAsExtended(value);
    if (auto* integer = std::get_if<Integer>(&value)) {
        integer->width = SmallestWidth(integer->value);
        return;
    }
    if (!std::holds_alternative<Text>(value) && !std::holds_alternative<WideText>(value))
        return;
    std::u16string units = UnitsOf(value);
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; })) {
        std::string bytes(units.begin(), units.end());
        const TextKind kind = bytes.size() <= MaxShortString ? TextKind::String : TextKind::LString;
        value = Text{std::move(bytes), kind};
    } else {
        value = WideText{std::move(units)};
    }
}

}  // namespace

bool SameTree(const Component& a, const Component& b)
{
    return a.flags == b.flags && SamePosition(a.childPosition, b.childPosition) && a.className == b.className &&
           a.name == b.name && SameProperties(a.properties, b.properties) &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), SameTree);
}

Component StreamEquivalent(Component tree)
{
    Walk(tree, DoubleAsExtended, [](std::optional<Position>&) {});
    return tree;
}

Component TextEquivalent(Component tree)
{
    Walk(tree, AsTextReadsIt, PositionAsTextReadsIt);
    return tree;
}

}  // namespace fuzz
