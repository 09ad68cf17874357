// Tree comparison and normalisation for the fuzzers.
#include "TreeEquality.h"

#include "streaming/Conversions.h"
#include "streaming/Extended.h"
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

// Declared ahead because values nest: a collection leads through SameItem and SameProperties back
// to SameValue.
bool SameValue(const Value& a, const Value& b);

bool SameProperties(std::span<const Property> a, std::span<const Property> b)
{
    // With both end iterators given, std::equal also compares lengths, so an extra or missing
    // property counts as a difference. Order counts too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Property& x, const Property& y) {
        return x.name == y.name && SameValue(x.value, y.value);
    });
}

bool SamePosition(const std::optional<Position>& a, const std::optional<Position>& b)
{
    // Two absent positions are equal. The has_value comparison comes first, so b is read only when
    // both hold a position. The same number in another width is a difference.
    return a.has_value() == b.has_value() && (!a || (a->value == b->value && a->width == b->width));
}

bool SameItem(const CollectionItem& a, const CollectionItem& b)
{
    return SamePosition(a.order, b.order) && SameProperties(a.properties, b.properties);
}

// Same kind and same contents, floats bit for bit.
bool SameValue(const Value& a, const Value& b)
{
    // Has to come before the visit: each branch that calls std::get on b would throw if b held
    // another type.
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
                // Plain == takes 0.0 and -0.0 as equal; the sign bit tells them apart.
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
            [&](const Set& x) {
                const auto& y = std::get<Set>(b).names;
                return std::equal(x.names.begin(), x.names.end(), y.begin(), y.end());
            },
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

    // The storage is held by reference and also keeps the parts of the mapped tree, so it has to
    // outlive both this object and the result.
    Mapping(FormStorage& kept, OnValue onValue, OnPosition onPosition)
        : kept_(kept), onValue_(onValue), onPosition_(onPosition)
    {
    }

    // Works on its own copy and rebuilds it from the leaves up. The vector of children ends with
    // this call, so the component is given the span that Keep returns and not one over the local
    // vector.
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
        // Names pass through unchanged; the mapping touches values and positions.
        for (const Property& property : properties)
            mapped.push_back(Property{property.name, Of(CopyOf(property.value))});
        return kept_.Keep(std::span<const Property>(mapped));
    }

    Value Of(Value value) const
    {
        // A value holds one alternative, so at most one of the two container branches runs, and a
        // plain value goes straight to onValue_.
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
        // Runs after the nested parts are rebuilt, and those have already been through their own
        // call. A callback therefore need not descend into lists or collections, and may replace
        // the value outright, as AsTextReadsIt does.
        onValue_(value, kept_);
        return value;
    }
};

// Double is written as Extended; every float is stored rounded to its kind.
void DoubleAsExtended(Value& value, FormStorage&)
{
    auto* number = std::get_if<Float>(&value);
    if (!number)
        return;
    // Comes before the rounding, so a former Double takes the Extended branch below.
    if (number->kind == FloatKind::Double)
        number->kind = FloatKind::Extended;
    // The cast down drops the digits a float can't hold, and the assignment widens the result
    // again: 0.1 becomes the float nearest to 0.1. Date does the same through double.
    if (number->kind == FloatKind::Single)
        number->value = static_cast<float>(number->value);
    else if (number->kind == FloatKind::Date)
        number->value = static_cast<double>(number->value);
    else if (const std::optional<long double> rounded = RoundToExtended(number->value))
        number->value = *rounded;
}

void AsStreamReadsIt(Value& value, FormStorage& kept)
{
    DoubleAsExtended(value, kept);
    // The width can grow but not shrink: a small number held in Int32 stays Int32, while a width
    // too narrow for its number is raised.
    if (auto* integer = std::get_if<Integer>(&value))
        integer->width = std::max(integer->width, SmallestWidth(integer->value));
    // Applies to the String kind alone. A text of exactly MaxShortString bytes stays a String; one
    // byte more makes it an LString.
    if (auto* text = std::get_if<Text>(&value); text && text->kind == TextKind::String && text->bytes.size() > MaxShortString)
        text->kind = TextKind::LString;
}

// Positions are written in their own width, no wider than Int32, and widened where they need it.
void PositionAsStreamReadsIt(std::optional<Position>& position)
{
    // The cap comes first and the widening last. A small number in a width above Int32 comes down
    // to Int32, while a number that needs more than Int32 still gets it; the other order would cut
    // that one short.
    if (position)
        position->width = std::max(std::min(position->width, IntegerWidth::Int32), SmallestWidth(position->value));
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
    // Expects a Text or a WideText, since std::get throws for other types; AsTextReadsIt checks
    // this before it calls.
    std::u16string units;
    if (const auto* wide = std::get_if<WideText>(&value))
        return std::u16string(wide->units);
    const Text& text = std::get<Text>(value);
    // The kind decides how the bytes become units, so that texts of different kinds can be judged
    // by the same test afterwards.
    if (text.kind == TextKind::Utf8String)
        Utf8ToUtf16(text.bytes, units);
    else
        EightBitToUtf16(text.bytes, units);
    return units;
}

void AsTextReadsIt(Value& value, FormStorage& kept)
{
    DoubleAsExtended(value, kept);
    if (auto* integer = std::get_if<Integer>(&value)) {
        // Set outright, not raised as for the stream: a printed number carries no width, so the
        // original one is lost.
        integer->width = SmallestWidth(integer->value);
        return;
    }
    if (!std::holds_alternative<Text>(value) && !std::holds_alternative<WideText>(value))
        return;
    std::u16string units = UnitsOf(value);
    // The content and not the old kind picks the new type. A Utf8String or WideText holding "abc"
    // becomes a String, and one unit of 128 or more makes the whole text a WideText. An empty text
    // passes the test and becomes an empty String.
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; })) {
        // Every unit is below 128 here, so narrowing it to one byte loses nothing.
        const std::string bytes(units.begin(), units.end());
        const TextKind kind = bytes.size() <= MaxShortString ? TextKind::String : TextKind::LString;
        // The local strings end with this function, so the new value refers to the kept bytes. The
        // units were copied out earlier, so overwriting the old value does no harm to them.
        value = Text{kept.Keep(std::string_view(bytes)), kind};
    } else {
        value = WideText{kept.Keep(std::u16string_view(units))};
    }
}

}  // namespace

bool SameTree(const Component& a, const Component& b)
{
    // Children are compared in order and by recursion, and an extra child is a difference. Widths
    // and kinds count as well, so a tree that a format would change has to go through
    // StreamEquivalent or TextEquivalent first.
    return a.flags == b.flags && SamePosition(a.childPosition, b.childPosition) && a.className == b.className &&
           a.name == b.name && SameProperties(a.properties, b.properties) &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), SameTree);
}

Component StreamEquivalent(const Component& tree, FormStorage& kept)
{
    // The Mapping is a temporary; the result stays usable after it because the rebuilt parts live
    // in the caller's storage.
    return Mapping(kept, AsStreamReadsIt, PositionAsStreamReadsIt).Of(CopyOf(tree));
}

Component TextEquivalent(const Component& tree, FormStorage& kept)
{
    return Mapping(kept, AsTextReadsIt, PositionAsTextReadsIt).Of(CopyOf(tree));
}

namespace {

// Declared ahead because this overload and the one for properties call each other through
// collection items.
void AddShown(const Value& value, std::vector<std::string>& shown);

void AddShown(std::span<const Property> properties, std::vector<std::string>& shown)
{
    for (const Property& property : properties)
        AddShown(property.value, shown);
}

void AddShown(const Value& value, std::vector<std::string>& shown)
{
    if (const auto* list = std::get_if<List>(&value)) {
        for (const Value& element : list->values)
            AddShown(element, shown);
    } else if (const auto* collection = std::get_if<Collection>(&value)) {
        for (const CollectionItem& item : collection->items)
            AddShown(item.properties, shown);
    } else if (std::holds_alternative<Text>(value) || std::holds_alternative<WideText>(value)) {
        const Result<std::string> text = ToText(value);
        // A failed conversion adds its message in place of the text. Both trees then have to fail
        // at the same spot with the same message to compare equal, and later entries keep their
        // places.
        shown.push_back(text ? text.value() : "error: " + text.error().message);
    }
}

void AddShown(const Component& component, std::vector<std::string>& shown)
{
    // A component's own texts come before those of its children, so equal trees give equal lists,
    // entry by entry.
    AddShown(component.properties, shown);
    for (const Component& child : component.children)
        AddShown(child, shown);
}

}  // namespace

// Numbers, identifiers and other non-text values leave no entry. The fuzz targets compare this
// list for the tree as first read, without normalising it, so a text that changes kind on the way
// still has to show the same characters.
std::vector<std::string> ShownTexts(const Component& tree)
{
    std::vector<std::string> shown;
    AddShown(tree, shown);
    return shown;
}

}  // namespace fuzz
