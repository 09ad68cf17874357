// Prints a text layout's values as JSON, for the tests that are not written in C++ (the end-to-end
// script, the page's test), so that they check what the layout holds and not numbers typed again.
// Usage: layout_json LAYOUT.dfm. Each component by name: {"Edit1": {"class": "TEdit", "parent":
// "Form1", "Left": 336, ...}}. Integers and floats are numbers, texts as the window shows them,
// identifiers strings, sets and lists of texts arrays; a picture gives its bitmap's size as
// "Picture.Width" and "Picture.Height", and its pixels as "Picture.Digest": the 32-bit FNV-1a
// hash of each pixel's red, green and blue bytes, rows from the top.
//
// Beside the components, what the layer and the window's unit make of the layout, from their own
// tables and functions:
//   "accessibleNames": {"Edit1": "Horné číslo, 1. stĺpec", ...}, as the window names its controls;
//   "assumedFrame": {"left", "top", "right", "bottom"}, the frame a layout's outer size includes;
//   "densityLimits": {"lowest", "highest"}, the screen densities the layer takes, in pixels per inch;
//   "radioItems": {"RadioGroup1": [{"left", "top", "width", "height"}, ...]}, each item's place in
//     its group at the layout's density, where the caption's line is the form's TextHeight;
//   "messages": {"cannotCreateWindow": ...}, the heading above a fault that stops the program.
#include "rtl/LittleEndian.h"
#include "streaming/Conversions.h"
#include "streaming/Picture.h"
#include "streaming/TextParser.h"
#include "ui/AccessibleNames.h"
#include "ui/tests/JsonString.h"
#include "vcl/Application.h"
#include "vcl/Bitmap.h"
#include "vcl/Controls.h"
#include "vcl/Form.h"
#include "vcl/Limits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Quoted(std::string_view text) { return JsonString(text); }

std::string Joined(const std::vector<std::string>& items, std::string_view brackets = "[]")
{
    std::string out(1, brackets[0]);
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + items[i];
    return out + brackets[1];
}

std::string Object(const std::vector<std::string>& members) { return Joined(members, "{}"); }

// The JSON members for one property; none for a kind the tests have no use for.
std::vector<std::string> Members(const streaming::Property& property)
{
    using namespace streaming;
    const std::string name = Quoted(property.name) + ": ";
    const Value& value = property.value;
    if (const auto* integer = std::get_if<Integer>(&value))
        return {name + std::to_string(integer->value)};
    if (const auto* number = std::get_if<Float>(&value))
        return {name + std::to_string(static_cast<double>(number->value))};
    if (const auto* truth = std::get_if<Boolean>(&value))
        return {name + (truth->value ? "true" : "false")};
    if (const auto* identifier = std::get_if<Identifier>(&value))
        return {name + Quoted(identifier->name)};
    if (const auto* set = std::get_if<Set>(&value)) {
        std::vector<std::string> names;
        for (const std::string_view element : set->names)
            names.push_back(Quoted(element));
        return {name + Joined(names)};
    }
    if (std::holds_alternative<Text>(value) || std::holds_alternative<WideText>(value)) {
        const Result<std::string> text = ToText(value);
        return {name + (text ? Quoted(text.value()) : "null")};
    }
    if (std::holds_alternative<List>(value)) {
        const Result<std::vector<std::string>> texts = ToTexts(value);
        if (!texts)
            return {};
        std::vector<std::string> quoted;
        for (const std::string& text : texts.value())
            quoted.push_back(Quoted(text));
        return {name + Joined(quoted)};
    }
    if (const auto* binary = std::get_if<Binary>(&value); binary && property.name == "Picture.Data") {
        // The bitmap's width and height in its info header, 18 and 22 bytes into the file.
        const PictureFrame frame = UnframePicture(binary->bytes);
        if (frame.fault || frame.file.size() < 26)
            return {};
        std::vector<std::string> members = {"\"Picture.Width\": " + std::to_string(ReadI32(frame.file, 18)),
                                            "\"Picture.Height\": " + std::to_string(std::abs(ReadI32(frame.file, 22)))};
        if (const Result<TBitmap> bitmap = DecodePictureData(binary->bytes)) {
            std::uint32_t digest = 2166136261u;
            for (const std::uint32_t pixel : bitmap.value().Pixels)
                for (const int shift : {16, 8, 0})
                    digest = (digest ^ ((pixel >> shift) & 0xFFu)) * 16777619u;
            members.push_back("\"Picture.Digest\": " + std::to_string(digest));
        }
        return members;
    }
    return {};
}

void Print(const streaming::Component& component, std::string_view parent, std::vector<std::string>& out)
{
    std::vector<std::string> members = {"\"class\": " + Quoted(component.className), "\"parent\": " + Quoted(parent)};
    for (const streaming::Property& property : component.properties)
        for (std::string& member : Members(property))
            members.push_back(std::move(member));
    out.push_back("  " + Quoted(component.name) + ": " + Object(members));
    for (const streaming::Component& child : component.children)
        Print(child, component.name, out);
}

std::string Number(std::string_view name, int value) { return Quoted(name) + ": " + std::to_string(value); }

const streaming::Value* Find(const streaming::Component& component, std::string_view property)
{
    for (const streaming::Property& stored : component.properties)
        if (stored.name == property)
            return &stored.value;
    return nullptr;
}

std::optional<int> FindInt(const streaming::Component& component, std::string_view property)
{
    const streaming::Value* value = Find(component, property);
    if (!value)
        return std::nullopt;
    const streaming::Result<std::int32_t> number = streaming::ToInt32(*value);
    return number ? std::optional<int>(number.value()) : std::nullopt;
}

// Each radio group's items as the group places them; a group the layout gives no size or items
// is left out.
std::string RadioItems(const streaming::Form& layout)
{
    std::vector<std::string> groups;
    const std::optional<int> captionHeight = FindInt(layout, "TextHeight");
    for (const streaming::Component& child : layout.children) {
        const std::optional<int> width = FindInt(child, "Width"), height = FindInt(child, "Height");
        const streaming::Value* items = Find(child, "Items.Strings");
        if (child.className != "TRadioGroup" || !captionHeight || !width || !height || !items)
            continue;
        const streaming::Result<std::vector<std::string>> texts = streaming::ToTexts(*items);
        if (!texts)
            continue;
        const int count = static_cast<int>(texts.value().size());
        std::vector<std::string> places;
        for (int item = 0; item < count; ++item) {
            const auto place = TRadioGroup::ItemBounds(*width, *height, *captionHeight, count, item);
            places.push_back(Object({Number("left", place.left), Number("top", place.top), Number("width", place.width),
                                     Number("height", place.height)}));
        }
        groups.push_back(Quoted(child.name) + ": " + Joined(places));
    }
    return Object(groups);
}

// What the tests expect beyond the layout's values, from the layer's and the window's own tables.
std::vector<std::string> Facts(const streaming::Form& layout)
{
    std::vector<std::string> names;
    for (const auto& [control, name] : AccessibleNames)
        names.push_back(Quoted(control) + ": " + Quoted(name));
    const TFrameExtents frame = TForm::AssumedFrame;
    return {
        "  \"accessibleNames\": " + Object(names),
        "  \"assumedFrame\": " + Object({Number("left", frame.left), Number("top", frame.top), Number("right", frame.right),
                                          Number("bottom", frame.bottom)}),
        "  \"densityLimits\": " + Object({Number("lowest", limits::Density.lowest), Number("highest", limits::Density.highest)}),
        "  \"radioItems\": " + RadioItems(layout),
        "  \"messages\": " + Object({"\"cannotCreateWindow\": " + Quoted(TApplication::CannotCreateWindow)}),
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: layout_json LAYOUT.dfm\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream text;
    if (!file.is_open() || !(text << file.rdbuf())) {
        std::cerr << "layout_json: cannot read " << argv[1] << "\n";
        return 1;
    }
    const streaming::Result<streaming::Form> layout = streaming::ParseText(text.str());
    if (!layout) {
        std::cerr << "layout_json: " << argv[1] << ":" << layout.error().line << ":" << layout.error().column << ": "
                  << layout.error().message << "\n";
        return 1;
    }
    std::vector<std::string> members;
    Print(layout.value(), "", members);
    for (std::string& fact : Facts(layout.value()))
        members.push_back(std::move(fact));
    std::cout << "{\n";
    for (std::size_t i = 0; i < members.size(); ++i)
        std::cout << members[i] << (i + 1 < members.size() ? ",\n" : "\n");
    std::cout << "}\n";
    return std::cout.flush() ? 0 : 1;
}
