// Tree comparison and normalisation for the fuzzers.
#include "TreeEquality.h"

#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

using namespace streaming;

namespace {

bool SameValue(const Value& a, const Value& b);

bool SameProperties(std::span<const Property> a, std::span<const Property> b)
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
            [&](const Set& x) { return std::ranges::equal(x.names, std::get<Set>(b).names); },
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

// A copy of a tree with `onValue` applied to every value, depth first, and `onPosition` to every
// child position and item order; the new parts are kept in `kept`.
class Mapping {
public:
    using OnValue = void (*)(Value&, FormStorage&);
    using OnPosition = void (*)(std::optional<Position>&);

    Mapping(FormStorage& kept, OnValue onValue, OnPosition onPosition)
        : kept_(kept), onValue_(onValue), onPosition_(onPosition)
    {
    }

    Component Of(Component component) const
    {
        onPosition_(component.childPosition);
        component.properties = Of(component.properties);
        std::vector<Component> children;
        for (const Component& child : component.children)
            children.push_back(Of(CopyOf(child)));
        component.children = kept_.Keep(std::span<const Component>(children));
        return component;
    }

private:
    FormStorage& kept_;
    OnValue onValue_;
    OnPosition onPosition_;

    std::span<const Property> Of(std::span<const Property> properties) const
    {
        std::vector<Property> mapped;
        for (const Property& property : properties)
            mapped.push_back(Property{property.name, Of(CopyOf(property.value))});
        return kept_.Keep(std::span<const Property>(mapped));
    }

    Value Of(Value value) const
    {
        if (auto* list = std::get_if<List>(&value)) {
            std::vector<Value> values;
            for (const Value& element : list->values)
                values.push_back(Of(CopyOf(element)));
            list->values = kept_.Keep(std::span<const Value>(values));
        }
        if (auto* collection = std::get_if<Collection>(&value)) {
            std::vector<CollectionItem> items;
            for (const CollectionItem& original : collection->items) {
                CollectionItem item = CopyOf(original);
                onPosition_(item.order);
                item.properties = Of(item.properties);
                items.push_back(std::move(item));
            }
            collection->items = kept_.Keep(std::span<const CollectionItem>(items));
        }
        onValue_(value, kept_);
        return value;
    }
};

void DoubleAsExtended(Value& value, FormStorage&)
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
        return std::u16string(wide->units);
    const Text& text = std::get<Text>(value);
    if (text.kind == TextKind::Utf8String)
        Utf8ToUtf16(text.bytes, units);
    else
        for (const char c : text.bytes)
            units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return units;
}

void AsTextReadsIt(Value& value, FormStorage& kept)
{
    DoubleAsExtended(value, kept);
    if (auto* integer = std::get_if<Integer>(&value)) {
        integer->width = SmallestWidth(integer->value);
        return;
    }
    if (!std::holds_alternative<Text>(value) && !std::holds_alternative<WideText>(value))
        return;
    std::u16string units = UnitsOf(value);
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; })) {
        const std::string bytes(units.begin(), units.end());
        const TextKind kind = bytes.size() <= MaxShortString ? TextKind::String : TextKind::LString;
        value = Text{kept.Keep(std::string_view(bytes)), kind};
    } else {
        value = WideText{kept.Keep(std::u16string_view(units))};
    }
}

}  // namespace

bool SameTree(const Component& a, const Component& b)
{
    return a.flags == b.flags && SamePosition(a.childPosition, b.childPosition) && a.className == b.className &&
           a.name == b.name && SameProperties(a.properties, b.properties) &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), SameTree);
}

Component StreamEquivalent(const Component& tree, FormStorage& kept)
{
    return Mapping(kept, DoubleAsExtended, [](std::optional<Position>&) {}).Of(CopyOf(tree));
}

Component TextEquivalent(const Component& tree, FormStorage& kept)
{
    return Mapping(kept, AsTextReadsIt, PositionAsTextReadsIt).Of(CopyOf(tree));
}

}  // namespace fuzz
