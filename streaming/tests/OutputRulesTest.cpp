// The writer and the printer keep one set of rules: what either accepts reads back to an equal
// tree, and a tree no reader could give back the same is refused by both, with its kind and path.
#include "TestSupport.h"
#include "fuzz/TreeEquality.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/Rules.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace streaming::test {
namespace {

// The properties go into the storage behind Kept() because a component only refers to them, and
// the initializer list is gone once the call ends.
Component FormWith(std::initializer_list<Property> properties)
{
    Component form;
    form.className = "TForm1";
    form.name = "Form1";
    form.properties = Kept().Keep(properties);
    return form;
}

// Wraps one value as property P of Form1, so a fault in the value itself is expected at path
// Form1.P.
Component FormWith(Value value)
{
    return FormWith({Property{"P", std::move(value)}});
}

// Replaces the form's children with this one child, so a second call on the same form would drop
// the first child.
Component WithChild(Component form, Component child)
{
    form.children = Kept().Keep({std::move(child)});
    return form;
}

// A component holding `levels` lists one inside the other.
Component NestedLists(int levels)
{
    // The innermost, empty list is level one, and the loop wraps it levels - 1 times. With levels
    // = 3 it runs twice and gives a list in a list in a list; 1 or less gives the single empty
    // list.
    Value value = List{};
    for (int level = 1; level < levels; ++level)
        value = List{Kept().Keep({std::move(value)})};
    return FormWith(std::move(value));
}

TEST(OutputRules, BothOutputsRefuseWhatNoReaderGivesBack)
{
    constexpr long double infinity = std::numeric_limits<long double>::infinity();
    Component classless;
    Component spaced;
    spaced.className = "T Form";
    Component badName = FormWith(Nil{});
    badName.name = "1A";
    Component both = FormWith(Nil{});
    both.flags = FlagInherited | FlagInline;
    Component unknownFlag = FormWith(Nil{});
    unknownFlag.flags = 8;
    // Left without a name on purpose: the path then has to show the child by its class, as
    // <TPanel>, between the form's name and the property's.
    Component unnamedChild;
    unnamedChild.className = "TPanel";
    unnamedChild.properties = Kept().Keep({Property{"end", Nil{}}});
    // Each row breaks a rule and gives the kind and path that both outputs must report. A path
    // runs from the form's name through its children to the property. List levels add nothing to
    // it, and neither do collection items: a bad name inside an item is still reported as Form1.a
    // b.
    const struct {
        const char* name;
        Component form;
        ErrorKind kind;
        std::string path;
    } cases[] = {
        {"Single of 1e300", FormWith(Float{1e300L, FloatKind::Single}), ErrorKind::NumberOutOfRange, "Form1.P"},
        {"infinite Extended", FormWith(Float{infinity, FloatKind::Extended}), ErrorKind::NumberOutOfRange, "Form1.P"},
        {"infinite Double", FormWith(Float{-infinity, FloatKind::Double}), ErrorKind::NumberOutOfRange, "Form1.P"},
        {"Date of NaN", FormWith(Float{std::nanl(""), FloatKind::Date}), ErrorKind::NotFinite, "Form1.P"},
        {"Extended NaN", FormWith(Float{std::nanl(""), FloatKind::Extended}), ErrorKind::NotFinite, "Form1.P"},
        {"Date beyond a double", FormWith(Float{LDBL_MAX, FloatKind::Date}), ErrorKind::NumberOutOfRange, "Form1.P"},
        // half a last bit past the greatest float rounds to infinity
        {"Single rounding past its range", FormWith(Float{std::ldexp(2.0L - std::ldexp(1.0L, -24), 127), FloatKind::Single}),
         ErrorKind::NumberOutOfRange, "Form1.P"},
        {"subnormal Extended", FormWith(Float{ExtendedOf(1, -16400), FloatKind::Extended}), ErrorKind::NumberOutOfRange,
         "Form1.P"},
        {"property named end", FormWith({Property{"end", Nil{}}}), ErrorKind::ReservedWord, "Form1.end"},
        {"property named Inherited", FormWith({Property{"Inherited", Nil{}}}), ErrorKind::ReservedWord, "Form1.Inherited"},
        {"property name with a blank", FormWith({Property{"a b", Nil{}}}), ErrorKind::InvalidIdentifier, "Form1.a b"},
        {"property name ending in a dot", FormWith({Property{"Font.", Nil{}}}), ErrorKind::InvalidIdentifier, "Form1.Font."},
        {"identifier a b", FormWith(Identifier{"a b"}), ErrorKind::InvalidIdentifier, "Form1.P"},
        {"empty identifier", FormWith(Identifier{""}), ErrorKind::InvalidIdentifier, "Form1.P"},
        {"identifier True", FormWith(Identifier{"True"}), ErrorKind::ReservedWord, "Form1.P"},
        {"set element with a dot", FormWith(Set{Kept().Keep<std::string_view>({"a.b"})}), ErrorKind::InvalidIdentifier, "Form1.P"},
        {"no class name", std::move(classless), ErrorKind::MissingClassName, "<>"},
        {"class name with a blank", std::move(spaced), ErrorKind::InvalidIdentifier, "<T Form>"},
        {"name starting with a digit", std::move(badName), ErrorKind::InvalidIdentifier, "1A"},
        {"inherited and inline", std::move(both), ErrorKind::InheritedAndInline, "Form1"},
        {"unknown flag", std::move(unknownFlag), ErrorKind::UnknownComponentFlags, "Form1"},
        {"in an unnamed child", WithChild(FormWith(Nil{}), std::move(unnamedChild)), ErrorKind::ReservedWord, "Form1.<TPanel>.end"},
        {"in a collection item", FormWith(Collection{Kept().Keep({CollectionItem{{}, Kept().Keep({Property{"a b", Nil{}}})}})}),
         ErrorKind::InvalidIdentifier, "Form1.a b"},
        {"in a list", FormWith(List{Kept().Keep({Value{Float{1e300L, FloatKind::Single}}})}), ErrorKind::NumberOutOfRange,
         "Form1.P"},
        {"UTF8String that is not UTF-8", FormWith(Text{"a\xC4", TextKind::Utf8String}), ErrorKind::InvalidUtf8, "Form1.P"},
        {"lists nested deeper than the readers take", NestedLists(MaxDepth), ErrorKind::TooDeep, "Form1.P"},
    };
    for (const auto& c : cases) {
        for (const bool binary : {true, false}) {
            const Result<std::string> output = binary ? StreamOf(c.form) : TextOf(c.form);
            const std::string what = std::string(c.name) + (binary ? " (stream)" : " (text)");
            // Stops the test here if the tree was accepted, since the two checks below read the
            // error.
            ASSERT_FALSE(output) << what;
            EXPECT_EQ(output.error().kind, c.kind) << what << ": " << output.error().message;
            EXPECT_EQ(output.error().path, c.path) << what;
        }
    }
    // one level less is what the readers take
    EXPECT_TRUE(ReadStream(WriteStream(NestedLists(MaxDepth - 1))));
    EXPECT_TRUE(ParseText(PrintText(NestedLists(MaxDepth - 1))));
}

// Random trees, most of them right and some with one part that breaks a rule; a fixed seed, so
// that every run checks the same trees.
class RandomTrees {
public:
    explicit RandomTrees(unsigned seed) : random_(seed) {}

    // The root is at depth 1, and every depth passed on below counts from there.
    Component Tree() { return ComponentAt(1); }

private:
    std::mt19937 random_;

    // Gives 0 to bound - 1, both included. The bound must be at least 1, because the distribution
    // needs a range that is not empty.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool OneIn(int chances) { return Below(chances) == 0; }

    // The reference points into the caller's braced list, which lives only until the end of the
    // full expression, so callers copy the result at once. The list must not be empty, or Below
    // would be asked for a number below 0.
    template <class T>
    const T& Pick(std::initializer_list<T> choices)
    {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

    // Copies the text into the shared storage, so that the view outlasts the caller's local
    // string. Inside this class the member hides the function of the same name, which is why other
    // calls spell out test::Kept().
    std::string_view Kept(const std::string& text) { return test::Kept().Keep(std::string_view(text)); }

    // A name of the kind given, now and then one that breaks a rule.
    std::string_view Name(bool dotted)
    {
        // Whether such a name is refused depends on where it lands: an empty one is an error as an
        // identifier value, but as a component's name it only makes the component unnamed.
        if (OneIn(25))
            return Pick<std::string_view>({"", "a b", "1a", "x.", "end", "Object", "True", "nil", "\xC4\x8D"});
        // Lengths on both sides of 255, the largest count that fits in one byte.
        if (OneIn(25))
            return Kept(std::string(Pick<std::size_t>({254, 255, 256}), 'n'));
        // Set elements are asked for without dots, because a dotted element is refused; property
        // names and identifiers may get a suffix, as in Font.Height.
        std::string name = Pick<std::string>({"Caption", "Left", "_x9", "Items", "Font"});
        if (dotted && OneIn(3))
            name += Pick<std::string>({".Height", ".Strings", ".A.B"});
        return Kept(name);
    }

    // Joins up to five pieces, some whole UTF-8 characters and one, \xE8, a lead byte without the
    // rest of its character, so a Utf8String made from them may have to be refused. The zero byte
    // is built with a count because a plain literal would end at it and add nothing.
    std::string_view Bytes()
    {
        std::string bytes;
        for (int i = Below(6); i > 0; --i)
            bytes += Pick<std::string>({"a", "'", " ", std::string(1, '\0'), "\x7F", "\xC4\x8D", "\xE8", "\xF0\x9F\x98\x80"});
        if (OneIn(20))
            bytes += Pick<std::string>({"\x81", "\x98", "\xC4"});
        // The pieces above come to 21 bytes at most, so adding 250 gives a length on either side
        // of 255, while adding 300 always goes past it.
        if (OneIn(20))
            bytes += std::string(Pick<std::size_t>({250, 300}), 'z');
        return Kept(bytes);
    }

    // Kind and value are drawn apart, so some pairs cannot be stored: DBL_MAX is fine as a Double
    // but out of range as a Single. One time in ten the value is replaced by a harder one, such as
    // NaN or an infinity.
    Value FloatValue()
    {
        const FloatKind kind = Pick({FloatKind::Extended, FloatKind::Single, FloatKind::Date, FloatKind::Double});
        long double value = Pick<long double>({0.0L, -0.0L, 1.5L, -2.25e10L, 0.1f, FLT_MAX, FLT_TRUE_MIN, 0.1, DBL_MAX});
        if (OneIn(10))
            value = Pick<long double>({1e300L, 0.1L, std::numeric_limits<long double>::infinity(), std::nanl(""),
                                       ExtendedOf(1, -16400), LDBL_MAX});
        return Float{value, kind};
    }

    Value Scalar()
    {
        // Below(11) gives 0 to 10 and the cases name 0 to 9, so the default stands for 10 alone. A
        // new case needs a higher bound as well, or it takes the default's place.
        switch (Below(11)) {
        case 0: {
            const std::int64_t value = Pick<std::int64_t>({0, -1, 127, 128, -32769, INT32_MAX, INT64_MIN, INT64_MAX});
            // The width is drawn without regard to the value, so 128 may come with Int8, which
            // cannot hold it.
            return Integer{value, Pick({IntegerWidth::Int8, IntegerWidth::Int16, IntegerWidth::Int32, IntegerWidth::Int64})};
        }
        case 1: return FloatValue();
        case 2: return Currency{Pick<std::int64_t>({0, 15000, -5, INT64_MIN, INT64_MAX})};
        case 3: return Text{Bytes(), Pick({TextKind::String, TextKind::LString, TextKind::Utf8String})};
        case 4: {
            // The two surrogate halves 0xD83D and 0xDE00 are drawn as separate units, so both
            // whole pairs and lone halves turn up.
            std::u16string units;
            for (int i = Below(5); i > 0; --i)
                units += Pick<char16_t>({u'a', u'\'', u'\x0D', u'\x7F', u'\x80', u'\u010D', 0xD83D, 0xDE00, 0xFFFF});
            return WideText{test::Kept().Keep(std::u16string_view(units))};
        }
        case 5: return Identifier{Name(true)};
        case 6: return Boolean{OneIn(2)};
        case 7: return Nil{};
        case 8: {
            std::vector<std::string_view> names;
            for (int i = Below(3); i > 0; --i)
                names.push_back(Name(false));
            return Set{test::Kept().Keep(std::span<const std::string_view>(names))};
        }
        case 9: return Binary{Bytes()};
        default: return Integer{Below(1000), IntegerWidth::Int16};
        }
    }

    std::optional<Position> MaybePosition()
    {
        if (OneIn(2))
            return std::nullopt;
        return Position{Pick<std::int32_t>({0, 5, 300, INT32_MIN}),
                        Pick({IntegerWidth::Int8, IntegerWidth::Int16, IntegerWidth::Int32, IntegerWidth::Int64})};
    }

    // The depth is that of the component, list or collection item holding the value. Nothing here
    // stops the recursion at a limit; it ends because a value holds well under one further value
    // on average.
    Value ValueAt(int depth)
    {
        // For a property of the root, depth is 1, so the chain has MaxDepth - 1 lists, which the
        // readers take, or MaxDepth, which both outputs must refuse.
        if (OneIn(300))  // lists one inside the other to the readers' depth, or one past it
            return Chain(MaxDepth - depth + Below(2));
        if (OneIn(8)) {
            std::vector<Value> values;
            for (int i = Below(3); i > 0; --i)
                values.push_back(ValueAt(depth + 1));
            return List{test::Kept().Keep(std::span<const Value>(values))};
        }
        if (OneIn(12)) {
            std::vector<CollectionItem> items;
            for (int i = Below(3); i > 0; --i)
                items.push_back(CollectionItem{MaybePosition(), Properties(depth + 1)});
            return Collection{test::Kept().Keep(std::span<const CollectionItem>(items))};
        }
        return Scalar();
    }

    // Wraps a scalar in the given number of lists; a count of zero or less returns the scalar
    // bare.
    Value Chain(int lists)
    {
        Value value = Scalar();
        for (; lists > 0; --lists)
            value = List{test::Kept().Keep({std::move(value)})};
        return value;
    }

    std::span<const Property> Properties(int depth)
    {
        std::vector<Property> properties;
        // Braces evaluate their parts from left to right, so the name is drawn before the value.
        // With parentheses the order would be left to the compiler, and one seed could give
        // different trees.
        for (int i = Below(4); i > 0; --i)
            properties.push_back(Property{Name(true), ValueAt(depth)});
        return test::Kept().Keep(std::span<const Property>(properties));
    }

    Component ComponentAt(int depth)
    {
        Component component;
        // About one component in thirty gets flags that must be refused: inherited and inline
        // together, or the unknown flag 8.
        component.flags = OneIn(30) ? Pick<std::uint8_t>({FlagInherited | FlagInline, 8}) : Pick<std::uint8_t>({0, FlagInherited, FlagInline});
        component.childPosition = MaybePosition();
        component.className = OneIn(30) ? Pick<std::string_view>({"", "T x", "end"}) : "TPanel";
        // About a third of the components are unnamed, which is allowed, so error paths with a
        // class in angle brackets are compared too.
        component.name = OneIn(3) ? std::string_view() : Name(false);
        component.properties = Properties(depth);
        std::vector<Component> children;
        // Components at depth 3 get no children, so a tree has at most the root, its children and
        // their children.
        for (int i = depth < 3 ? Below(3) : 0; i > 0; --i)
            children.push_back(ComponentAt(depth + 1));
        component.children = test::Kept().Keep(std::span<const Component>(children));
        return component;
    }
};

// Puts the outcome in one string, so that a single comparison covers acceptance, error kind and
// path. The message is left out, so the two outputs may word an error differently.
std::string Described(const Result<std::string>& output)
{
    return output ? "accepted" : std::string(Describe(output.error().kind)) + " at " + output.error().path;
}

TEST(OutputRules, WhatEitherOutputAcceptsReadsBackEqual)
{
    RandomTrees trees(20261215);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const Component tree = trees.Tree();
        const Result<std::string> stream = StreamOf(tree);
        const Result<std::string> text = TextOf(tree);
        // This also guards the use of the text further down: only the stream is tested for
        // success, and the text is known to have succeeded because the two outcomes are equal
        // here.
        ASSERT_EQ(Described(stream), Described(text)) << "tree " << i << ": " << Dump(tree);
        if (!stream) {
            ++refused;
            continue;
        }
        ++accepted;
        // Handed to both equivalence calls below and declared ahead of them, so it lasts until the
        // comparisons of this tree are done.
        FormStorage kept;
        const Result<Form> read = ReadStream(stream.value());
        ASSERT_TRUE(read) << "tree " << i << ": offset " << read.error().offset << ": " << read.error().message << "\n" << Dump(tree);
        // The expected side is the tree as StreamEquivalent gives it for the binary form, not the
        // tree as drawn; the text form below has its own counterpart.
        EXPECT_TRUE(fuzz::SameTree(fuzz::StreamEquivalent(tree, kept), read.value()))
            << "tree " << i << ":\n" << Dump(tree) << "\n" << Dump(read.value());
        // Compared with the original tree, not with its equivalent, so a shown text that changed
        // on the way is noticed here.
        EXPECT_EQ(fuzz::ShownTexts(read.value()), fuzz::ShownTexts(tree)) << "tree " << i;

        const Result<Form> parsed = ParseText(text.value());
        ASSERT_TRUE(parsed) << "tree " << i << ": " << parsed.error().line << ":" << parsed.error().column << ": "
                            << parsed.error().message << "\n" << text.value();
        EXPECT_TRUE(fuzz::SameTree(fuzz::TextEquivalent(tree, kept), parsed.value()))
            << "tree " << i << ":\n" << Dump(tree) << "\n" << Dump(parsed.value());
        EXPECT_EQ(fuzz::ShownTexts(parsed.value()), fuzz::ShownTexts(tree)) << "tree " << i;
    }
    // Both outcomes are common enough for the check above to mean something.
    EXPECT_GT(accepted, 1000);
    // Both bounds are out of 3000 trees. Changing the odds in RandomTrees shifts the two counts,
    // and a rule broken too often or too seldom shows up here.
    EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace streaming::test
