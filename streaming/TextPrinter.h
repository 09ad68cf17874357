// Prints a component tree, or a form as a reader hands it over, as the text form
// (`object Form1: TForm1 ... end`).
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Result.h"
#include "streaming/Value.h"

#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace streaming {

// Conventional layout: two spaces of indent a level; plain ASCII, with every character below 32
// or of 127 and above written as #N (N the character's UTF-16 unit; an 8-bit string's characters
// are those the window shows of it: UTF-8 where it is UTF-8, else Windows-1250);
// strings longer than 64 characters cut into pieces joined by " +" on following lines; binary as
// upper-case hex, 64 digits a line; floats in the fewest digits that read back to the same bits.
// Text read back gives the same tree, except that kinds the text cannot tell apart come back as
// the text form reads them (a 5 held in an Int32 reads back as Int8; an 8-bit string with
// characters above 127 as a WString of those characters; a Double as an Extended; a float
// rounded to its kind). A tree that breaks the rules of TreeRules.h (which the writer keeps
// too) is refused with the kind of fault and its path.
Result<std::string> TextOf(const Component& form);

// TextOf for a tree that a reader produced, which always prints: its value.
std::string PrintText(const Component& form);

// The printer behind TextOf, for a form handed over as it is read.
class TextPrinter final : public FormOutput {
public:
    // `spill`, when given, takes the text printed so far each time it passes SpillSize.
    explicit TextPrinter(std::function<void(std::string_view)> spill = {}) : FormOutput({}, std::move(spill)) {}

    void BeginComponent(const ComponentHead& head) override;
    void EndComponent() override;
    void Property(std::string_view name) override;
    void Scalar(const Value& value) override;
    void BeginList() override;
    void EndList() override;
    void BeginCollection() override;
    void BeginItem(const std::optional<Position>& order) override;
    void EndItem() override;
    void EndCollection() override;

private:
    // What is open where the output stands, with the indent of its first line.
    struct Open {
        enum class Kind { Component, Property, ItemProperty, List, Collection, Item } kind;
        std::size_t indent;
    };

    std::vector<Open> open_;

    void NewLine(std::size_t indent);
    std::size_t BeginValue(std::size_t stringLength);
    void EndValue();
    void PrintPosition(const Position& position);
    void PrintValue(const Value& value, std::size_t indent, std::optional<std::u16string_view> units);
    void PrintFloat(const Float& number);
    void PrintCurrency(std::int64_t scaled);
    template <class Units>
    void PrintString(Units units, std::size_t indent);
    void PrintBinary(std::string_view bytes, std::size_t indent);
};

}  // namespace streaming

namespace streaming {

// One property as PrintText lays it out among the properties of a component, its first line
// indented by `indent` spaces and the lines it runs on to deeper, without a final line break:
// `Picture.Data = {` and the hex lines below it, as tools that write a piece of a layout need.
std::string PrintProperty(const Property& property, std::size_t indent);

}  // namespace streaming
