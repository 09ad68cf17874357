// The page as the toolkit: elements and their styles, fonts and text measures, keys, the event
// loop (the browser's own) and a fault shown in the page.
#include "vcl/web/Peers.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace vcl_web {

std::string CssColor(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(ColorToRgb(color).value_or(0) & 0xFFFFFFu));
    return text;
}

struct TextMeasure {
    double width, ascent, descent;
};

// Labels and groups measure the same few texts in the same few fonts again and again while a
// layout is read; each is measured once.
static const TextMeasure& Measure(const std::string& cssFont, const std::string& text)
{
    static std::map<std::pair<std::string, std::string>, TextMeasure> measured;
    auto found = measured.find({cssFont, text});
    if (found == measured.end()) {
        double metrics[3];
        vcl_measure_text(cssFont.c_str(), text.c_str(), metrics);
        found = measured.emplace(std::pair(cssFont, text), TextMeasure{metrics[0], metrics[1], metrics[2]}).first;
    }
    return found->second;
}

// The face as the page's style sheet names it; the page serves stand-ins for the layout's faces.
static std::string CssFamily(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name)
        if (c != '"' && c != '\\' && c != '\0')  // nor a NUL, where the page's text would end
            quoted += c;
    return quoted + "\", sans-serif";
}

std::string CssFont(const TFont& font)
{
    const std::string family = CssFamily(font.Name);
    const int pixels = FontPixelSize(font);
    std::string css;
    if (font.Style.Italic)
        css += "italic ";
    if (font.Style.Bold)
        css += "bold ";
    return css + std::to_string(pixels) + "px " + family;
}

void ShowFont(const Node& element, const TFont& font)
{
    std::string decoration;
    if (font.Style.Underline)
        decoration += "underline ";
    if (font.Style.StrikeOut)
        decoration += "line-through";
    vcl_show_font(element.Id(), CssFont(font).c_str(), CssColor(font.Color).c_str(),
                  decoration.empty() ? "none" : decoration.c_str());
}

std::string KeyName(int event)
{
    return GetText(event, "key");
}

bool WithModifier(int event)
{
    return vcl_get_bool(event, "ctrlKey") || vcl_get_bool(event, "altKey") || vcl_get_bool(event, "metaKey");
}

TKey ToKey(int event)
{
    if (WithModifier(event))
        return TKey::Other;
    const std::string key = KeyName(event);
    if (key == "Tab")
        return vcl_get_bool(event, "shiftKey") ? TKey::BackTab : TKey::Tab;
    static const std::pair<const char*, TKey> keys[] = {
        {"Enter", TKey::Enter},  {" ", TKey::Space},         {"Escape", TKey::Escape},
        {"ArrowUp", TKey::Up},   {"ArrowDown", TKey::Down},  {"ArrowLeft", TKey::Left},
        {"ArrowRight", TKey::Right}, {"PageUp", TKey::PageUp}, {"PageDown", TKey::PageDown},
        {"Home", TKey::Home},    {"End", TKey::End},
    };
    for (const auto& [name, value] : keys)
        if (key == name)
            return value;
    return TKey::Other;
}

}  // namespace vcl_web

namespace backend {

void Start()
{
    vcl_open_page();
}

double LineHeightAt100(const std::string& face)
{
    const vcl_web::TextMeasure& zero = vcl_web::Measure("100px " + vcl_web::CssFamily(face), "0");
    return zero.ascent + zero.descent;
}

// CSS pixels are 96 to the inch; the browser scales them to the screen and to the user's zoom
// itself, the layout with them.
int ScreenPixelsPerInch()
{
    return 96;
}

// Never called: 96 is a density screens have.
void SetPixelsPerInch(int) {}

int TextWidth(const TFont& font, const std::string& text)
{
    return static_cast<int>(std::ceil(vcl_web::Measure(vcl_web::CssFont(font), text).width));
}

// The face's ascent and descent, each rounded up to whole pixels, as the desktop measures it.
// The browser gives them rounded to whole pixels, so they are read at 1000 pixels and scaled.
int TextHeight(const TFont& font)
{
    TFont large = font;
    large.Height = -1000;
    const vcl_web::TextMeasure& zero = vcl_web::Measure(vcl_web::CssFont(large), "0");
    const double scale = FontPixelSize(font) / 1000.0;
    return static_cast<int>(std::ceil(zero.ascent * scale) + std::ceil(zero.descent * scale));
}

// The browser runs the events; the program's state stays alive after main returns to it.
void Run()
{
    emscripten_exit_with_live_runtime();
}

void Quit() {}  // a page stays until its reader leaves it

void ShowFatalError(const std::string& titleText, const std::string& message)
{
    const vcl_web::Node failure = vcl_web::NewElement("div", "failure");
    vcl_set_attribute(failure.Id(), "role", "alert");
    const vcl_web::Node title = vcl_web::NewElement("p", "");
    vcl_set_text(title.Id(), "textContent", titleText.c_str());
    const vcl_web::Node detail = vcl_web::NewElement("pre", "");
    vcl_set_text(detail.Id(), "textContent", message.c_str());
    vcl_append(failure.Id(), title.Id());
    vcl_append(failure.Id(), detail.Id());
    vcl_append_to_body(failure.Id());
}

}  // namespace backend

