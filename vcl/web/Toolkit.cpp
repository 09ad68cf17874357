// The page as the toolkit: elements and their styles, fonts and text measures, keys, the event
// loop (the browser's own) and a fault shown in the page.
#include "vcl/web/Peers.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace vcl_web {

val Document()
{
    return val::global("document");
}

val NewElement(const char* tag, const char* className)
{
    val element = Document().call<val>("createElement", val(tag));
    if (*className)
        element.set("className", className);
    return element;
}

// In one call to the page: a layout sets many.
EM_JS(void, vcl_set_pixels, (emscripten::EM_VAL style, const char* property, int pixels), {
    Emval.toValue(style)[UTF8ToString(property)] = pixels + "px";
});

void SetPixels(val& style, const char* property, int pixels)
{
    vcl_set_pixels(style.as_handle(), property, pixels);
}

std::string CssColor(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(ColorToRgb(color).value_or(0) & 0xFFFFFFu));
    return text;
}

// A 2D context of a canvas that is never shown, to measure texts in.
static val& MeasuringContext()
{
    static val context = NewElement("canvas", "").call<val>("getContext", val("2d"));
    return context;
}

struct TTextMeasure {
    double width, ascent, descent;
};

// Labels and groups measure the same few texts in the same few fonts again and again while a
// layout is read; each is measured once.
static const TTextMeasure& Measure(const std::string& cssFont, const std::string& text)
{
    static std::map<std::pair<std::string, std::string>, TTextMeasure> measured;
    auto found = measured.find({cssFont, text});
    if (found == measured.end()) {
        val& context = MeasuringContext();
        context.set("font", cssFont);
        const val metrics = context.call<val>("measureText", val(text));
        found = measured.emplace(std::pair(cssFont, text),
                                 TTextMeasure{metrics["width"].as<double>(), metrics["fontBoundingBoxAscent"].as<double>(),
                                              metrics["fontBoundingBoxDescent"].as<double>()}).first;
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

// In one call to the page, for each of the window's elements.
EM_JS(void, vcl_show_font, (emscripten::EM_VAL element, const char* font, const char* color, const char* decoration), {
    const style = Emval.toValue(element).style;
    style.font = UTF8ToString(font);
    style.color = UTF8ToString(color);
    style.textDecoration = UTF8ToString(decoration);
});

void ShowFont(val& element, const TFont& font)
{
    std::string decoration;
    if (font.Style.Underline)
        decoration += "underline ";
    if (font.Style.StrikeOut)
        decoration += "line-through";
    vcl_show_font(element.as_handle(), CssFont(font).c_str(), CssColor(font.Color).c_str(),
                  decoration.empty() ? "none" : decoration.c_str());
}

bool HoldsFocus(const val& element)
{
    return element.call<bool>("contains", Document()["activeElement"]);
}

std::string KeyName(const val& event)
{
    const val key = event["key"];
    return key.isString() ? key.as<std::string>() : std::string();
}

bool WithModifier(const val& event)
{
    return event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>();
}

TKey ToKey(const val& event)
{
    if (WithModifier(event))
        return TKey::Other;
    const std::string key = KeyName(event);
    if (key == "Tab")
        return event["shiftKey"].as<bool>() ? TKey::BackTab : TKey::Tab;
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

void Start() {}

double LineHeightAt100(const std::string& face)
{
    const vcl_web::TTextMeasure& zero = vcl_web::Measure("100px " + vcl_web::CssFamily(face), "0");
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
    const vcl_web::TTextMeasure& zero = vcl_web::Measure(vcl_web::CssFont(large), "0");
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
    using vcl_web::val;
    val failure = vcl_web::NewElement("div", "failure");
    failure.call<void>("setAttribute", val("role"), val("alert"));
    val title = vcl_web::NewElement("p", "");
    title.set("textContent", titleText);
    val detail = vcl_web::NewElement("pre", "");
    detail.set("textContent", message);
    failure.call<void>("append", title, detail);
    vcl_web::Document()["body"].call<void>("appendChild", failure);
}

}  // namespace backend

