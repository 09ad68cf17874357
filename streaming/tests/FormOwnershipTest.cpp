// A tree that a reader returns holds what its views point into: it outlives the input it was read
// from, and its copies and moves stay whole once the Form they came from is gone. The sanitizer
// build catches any view left pointing into freed memory.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace streaming::test {
namespace {

// A part of a tree is reached by reference, through what holds the tree: copying it out
// (`auto child = form.children[0];`), to outlive the Form's storage, does not compile, nor does
// moving it out of the const tree or slicing the root off a Form. Parts still move, for building.
template <class Part>
constexpr bool StaysInItsTree = !std::is_copy_constructible_v<Part> && !std::is_copy_assignable_v<Part> &&
                                !std::is_constructible_v<Part, const Part&&> && std::is_move_constructible_v<Part>;
static_assert(StaysInItsTree<Component> && StaysInItsTree<Property> && StaysInItsTree<CollectionItem> &&
              StaysInItsTree<Value>);
static_assert(!std::is_constructible_v<Component, const Form&> && !std::is_constructible_v<Component, Form&&>);

// Every kind that keeps bytes or elements: escaped and wide strings, sets, lists, binary data,
// collections, children.
const std::string Text = "object Form1: TForm1\n"
                         "  Caption = 'S'#269'a'\n"
                         "  Hint = 'it''s'\n"
                         "  Font.Style = [fsBold, fsItalic]\n"
                         "  Items.Strings = ('a' 'b' 5)\n"
                         "  Picture.Data = {0A0B}\n"
                         "  Columns = <item Width = 5 end>\n"
                         "  OnClick = Click1\n"
                         "  object E: TEdit\n"
                         "    Text = 'e'\n"
                         "  end\n"
                         "end\n";

TEST(Form, OutlivesItsInputAndTheFormsItWasCopiedFrom)
{
    const std::string expected = Dump(ParseText(Text).value());
    const std::string stream = WriteStream(ParseText(Text).value());
    const struct {
        const char* name;
        std::string input;
        std::function<Result<Form>(std::string_view)> read;
    } cases[] = {
        {"text", Text, [](std::string_view input) { return ParseText(input); }},
        {"stream", stream, [](std::string_view input) { return ReadStream(input); }},
        {"stream shorter than a string's own room", std::string("TPF0\x01T\x01" "A\x00\x00", 10),
         [](std::string_view input) { return ReadStream(input); }},
    };
    for (const auto& c : cases) {
        std::optional<Form> original;
        std::string wanted;
        {
            std::string input = c.input;
            Result<Form> read = c.read(input);
            ASSERT_TRUE(read) << c.name << ": " << read.error().message;
            original = std::move(read).value();
            wanted = Dump(*original);
            input.assign(input.size(), '?');  // the tree must not point into it
        }
        if (c.input == Text || c.input == stream) {
            EXPECT_EQ(wanted, expected) << c.name;
        }
        EXPECT_EQ(Dump(*original), wanted) << c.name;

        Form copy = *original;
        Form moved = std::move(*original);
        EXPECT_EQ(Dump(*original), ":  { }") << c.name << ": a moved-from Form is an empty tree";
        original.reset();
        EXPECT_EQ(Dump(copy), wanted) << c.name;
        EXPECT_EQ(Dump(moved), wanted) << c.name;

        Form assigned;
        assigned = copy;
        copy = Form{};
        Form moveAssigned;
        moveAssigned = std::move(moved);
        EXPECT_EQ(Dump(assigned), wanted) << c.name;
        EXPECT_EQ(Dump(moveAssigned), wanted) << c.name;
        EXPECT_EQ(WriteStream(moveAssigned), WriteStream(assigned)) << c.name;
    }
}

}  // namespace
}  // namespace streaming::test
