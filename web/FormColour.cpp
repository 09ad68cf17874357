// Prints the window's colour, as the page draws it (#rrggbb), for the page's app manifest: the
// colour an installed app shows around the window while it starts. Usage: form_colour LAYOUT.dfm.
#include "streaming/TextParser.h"
#include "vcl/Graphics.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The form's stored Color; the form's own colour when the layout does not set it.
std::optional<TColor> FormColor(const streaming::Form& form)
{
    for (const streaming::Property& property : form.properties) {
        if (property.name != "Color")
            continue;
        if (const auto* identifier = std::get_if<streaming::Identifier>(&property.value))
            return ColorFromIdent(identifier->name);
        if (const auto* integer = std::get_if<streaming::Integer>(&property.value))
            return ColorFromNumber(integer->value);
        return std::nullopt;
    }
    return clBtnFace;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: form_colour LAYOUT.dfm\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream text;
    if (!file.is_open() || !(text << file.rdbuf())) {
        std::cerr << "form_colour: cannot read " << argv[1] << "\n";
        return 1;
    }
    const streaming::Result<streaming::Form> layout = streaming::ParseText(text.str());
    if (!layout) {
        std::cerr << "form_colour: " << argv[1] << ":" << layout.error().line << ":" << layout.error().column << ": "
                  << layout.error().message << "\n";
        return 1;
    }
    const std::optional<TColor> color = FormColor(layout.value());
    const std::optional<std::uint32_t> rgb = color ? ColorToRgb(*color) : std::nullopt;
    if (!rgb) {
        std::cerr << "form_colour: " << argv[1] << ": the form's Color names no colour\n";
        return 1;
    }
    char css[8];
    std::snprintf(css, sizeof css, "#%06x", static_cast<unsigned>(*rgb & 0xFFFFFFu));
    std::cout << css << "\n";
    return std::cout.flush() ? 0 : 1;
}
