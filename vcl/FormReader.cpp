// Building a form from its stored layout: controls created by class name, bound to the form's
// published fields, their properties set by name and their events bound to published methods.
#include "vcl/Forms.h"

#include "streaming/Value.h"

#include <algorithm>
#include <string>
#include <variant>

using streaming::Component;
using streaming::Property;
using streaming::Value;

const TPublishedTable::Field* TPublishedTable::FindField(std::string_view name) const
{
    for (const Field& field : fields_)
        if (SameText(field.name, name))
            return &field;
    return nullptr;
}

const TPublishedTable::Method* TPublishedTable::FindMethod(std::string_view name) const
{
    for (const Method& method : methods_)
        if (SameText(method.name, name))
            return &method;
    return nullptr;
}

namespace {

// A fault in the layout. Value readers throw it with the bare fault; the reader puts the
// component and property in front.
struct ReadError {
    std::string message;
};

[[noreturn]] void Fail(std::string message)
{
    throw ReadError{std::move(message)};
}

[[noreturn]] void WrongKind(const char* expected, const Value& value)
{
    Fail(std::string("expected ") + expected + ", found " + std::string(streaming::TypeName(streaming::TypeOf(value))));
}

// The value as a `Kind`, or a fault naming `expected` and what was found.
template <class Kind>
const Kind& Expect(const Value& value, const char* expected)
{
    const Kind* kind = std::get_if<Kind>(&value);
    if (!kind)
        WrongKind(expected, value);
    return *kind;
}

std::int64_t ReadInteger(const Value& value)
{
    return Expect<streaming::Integer>(value, "an integer").value;
}

int ReadInt(const Value& value)
{
    const std::int64_t number = ReadInteger(value);
    if (number < INT32_MIN || number > INT32_MAX)
        Fail(std::to_string(number) + " is out of range");
    return static_cast<int>(number);
}

int ReadInRange(const Value& value, int lowest, int highest)
{
    const std::int64_t number = ReadInteger(value);
    if (number < lowest || number > highest)
        Fail(std::to_string(number) + " is out of range " + std::to_string(lowest) + ".." + std::to_string(highest));
    return static_cast<int>(number);
}

// What a window can hold: window systems keep coordinates and sizes in 16 bits, and the toolkit
// would allocate a buffer of the window's size.
constexpr int MaxCoordinate = 32767;

int ReadPosition(const Value& value)
{
    return ReadInRange(value, -MaxCoordinate - 1, MaxCoordinate);
}

int ReadSize(const Value& value)
{
    return ReadInRange(value, 0, MaxCoordinate);
}

int ReadPositive(const Value& value)
{
    const int number = ReadInt(value);
    if (number <= 0)
        Fail(std::to_string(number) + " is not positive");
    return number;
}

bool ReadBool(const Value& value)
{
    return Expect<streaming::Boolean>(value, "True or False").value;
}

const std::string& ReadIdent(const Value& value)
{
    return Expect<streaming::Identifier>(value, "an identifier").name;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            Fail("unpaired surrogate in a wide string");
        }
        AppendUtf8(out, code);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1, code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3Fu);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// A text as UTF-8. An 8-bit string holds one character a byte, codes 0 to 255.
std::string ReadText(const Value& value)
{
    if (const auto* wide = std::get_if<streaming::WideText>(&value))
        return Utf16ToUtf8(wide->units);
    const auto& text = Expect<streaming::Text>(value, "a string");
    if (text.kind == streaming::TextKind::Utf8String) {
        if (!IsValidUtf8(text.bytes))
            Fail("invalid UTF-8 in a string");
        return text.bytes;
    }
    std::string out;
    for (char byte : text.bytes)
        AppendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::vector<std::string> ReadStrings(const Value& value)
{
    std::vector<std::string> strings;
    for (const Value& item : Expect<streaming::List>(value, "a list of strings").values)
        strings.push_back(ReadText(item));
    return strings;
}

TColor ReadColor(const Value& value)
{
    if (const auto* identifier = std::get_if<streaming::Identifier>(&value)) {
        if (const std::optional<TColor> color = ColorFromIdent(identifier->name))
            return *color;
        Fail("unknown colour " + identifier->name);
    }
    const std::int64_t number = ReadInteger(value);
    if (const std::optional<TColor> color = ColorFromNumber(number))
        return *color;
    Fail("invalid colour " + std::to_string(number));
}

TFontCharset ReadCharset(const Value& value)
{
    if (const auto* identifier = std::get_if<streaming::Identifier>(&value)) {
        if (const std::optional<TFontCharset> charset = CharsetFromIdent(identifier->name))
            return *charset;
        Fail("unknown character set " + identifier->name);
    }
    const std::int64_t number = ReadInteger(value);
    if (number < 0 || number > 255)
        Fail("invalid character set " + std::to_string(number));
    return static_cast<TFontCharset>(number);
}

TFontStyles ReadFontStyles(const Value& value)
{
    TFontStyles styles;
    for (const std::string& name : Expect<streaming::Set>(value, "a set").names) {
        if (SameText(name, "fsBold"))
            styles.Bold = true;
        else if (SameText(name, "fsItalic"))
            styles.Italic = true;
        else if (SameText(name, "fsUnderline"))
            styles.Underline = true;
        else if (SameText(name, "fsStrikeOut"))
            styles.StrikeOut = true;
        else
            Fail("unknown font style " + name);
    }
    return styles;
}

// Taller letters than this are no use in a window and only cost the font rasteriser.
constexpr int MaxFontHeight = 1000;

// Font.Name, Font.Height, Font.Style, Font.Color, Font.Charset: each changes one attribute.
bool SetFontProperty(TFont& font, std::string_view name, const Value& value)
{
    if (SameText(name, "Font.Name"))
        font.Name = ReadText(value);
    else if (SameText(name, "Font.Height"))
        font.Height = ReadInRange(value, -MaxFontHeight, MaxFontHeight);
    else if (SameText(name, "Font.Style"))
        font.Style = ReadFontStyles(value);
    else if (SameText(name, "Font.Color"))
        font.Color = ReadColor(value);
    else if (SameText(name, "Font.Charset"))
        font.Charset = ReadCharset(value);
    else
        return false;
    return true;
}

// The reading of one layout into one form.
class Reader {
public:
    Reader(TForm& form, const TPublishedTable& published) : form_(form), published_(published) {}

    void ReadForm(const Component& layout);

private:
    using PropertySetter = bool (Reader::*)(TControl& control, std::string_view name, const Value& value);
    struct ControlClass {
        const char* name;
        TControl* (*create)(TForm& owner);
        PropertySetter setProperty;
    };
    static const ControlClass controlClasses[];

    void ReadControl(const Component& component);
    TNotifyEvent Method(const Value& value);
    template <class Apply>
    void SetProperty(const std::string& path, const Property& property, Apply apply);

    bool SetFormProperty(std::string_view name, const Value& value);
    bool SetControlProperty(TControl& control, std::string_view name, const Value& value);
    bool SetWinControlProperty(TControl& control, std::string_view name, const Value& value);
    bool SetEditProperty(TControl& control, std::string_view name, const Value& value);
    bool SetButtonProperty(TControl& control, std::string_view name, const Value& value);
    bool SetLabelProperty(TControl& control, std::string_view name, const Value& value);
    bool SetImageProperty(TControl& control, std::string_view name, const Value& value);
    bool SetRadioGroupProperty(TControl& control, std::string_view name, const Value& value);

    TForm& form_;
    const TPublishedTable& published_;
    std::optional<int> storedItemIndex_;  // a radio group's, applied once its items are read
    std::vector<const TPublishedTable::Field*> boundFields_;
};

const Reader::ControlClass Reader::controlClasses[] = {
    {"TEdit", [](TForm& owner) -> TControl* { return new TEdit(&owner); }, &Reader::SetEditProperty},
    {"TButton", [](TForm& owner) -> TControl* { return new TButton(&owner); }, &Reader::SetButtonProperty},
    {"TLabel", [](TForm& owner) -> TControl* { return new TLabel(&owner); }, &Reader::SetLabelProperty},
    {"TImage", [](TForm& owner) -> TControl* { return new TImage(&owner); }, &Reader::SetImageProperty},
    {"TRadioGroup", [](TForm& owner) -> TControl* { return new TRadioGroup(&owner); }, &Reader::SetRadioGroupProperty},
};

TNotifyEvent Reader::Method(const Value& value)
{
    const std::string& name = ReadIdent(value);
    const TPublishedTable::Method* method = published_.FindMethod(name);
    if (!method)
        Fail("unknown method " + name);
    return method->bind(form_);
}

template <class Apply>
void Reader::SetProperty(const std::string& path, const Property& property, Apply apply)
{
    try {
        if (!apply())
            Fail("unknown property");
    } catch (const ReadError& error) {
        Fail(path + "." + property.name + ": " + error.message);
    }
}

void Reader::ReadForm(const Component& layout)
{
    const std::string& path = layout.name;
    if (layout.flags != 0 || layout.childPosition)
        Fail(path + ": inherited and inline forms are not supported");
    if (!SameText(layout.className, published_.ClassName()))
        Fail(path + ": the layout is of class " + layout.className + ", the form of " + published_.ClassName());
    form_.SetName(layout.name);
    for (const Property& property : layout.properties)
        SetProperty(path, property, [&] { return SetFormProperty(property.name, property.value); });
    for (const Component& child : layout.children)
        ReadControl(child);
    for (const TPublishedTable::Field& field : published_.Fields())
        if (std::find(boundFields_.begin(), boundFields_.end(), &field) == boundFields_.end())
            Fail(path + "." + field.name + ": no such component in the layout");

    for (TControl* control : form_.Controls())
        control->Loaded();
    form_.Loaded();
    if (!form_.LayoutRefusal().empty())
        Fail(path + "." + form_.LayoutRefusal());
}

void Reader::ReadControl(const Component& component)
{
    const std::string path = form_.Name() + "." + component.name;
    if (component.name.empty())
        Fail(form_.Name() + ": a " + component.className + " without a name");
    if (component.flags != 0 || component.childPosition)
        Fail(path + ": inherited and inline components are not supported");
    for (const TControl* control : form_.Controls())
        if (SameText(control->Name(), component.name))
            Fail(path + ": duplicate name");
    const ControlClass* controlClass = nullptr;
    for (const ControlClass& candidate : controlClasses)
        if (SameText(candidate.name, component.className))
            controlClass = &candidate;
    if (!controlClass)
        Fail(path + ": unknown class " + component.className);
    if (!component.children.empty())
        Fail(path + ": a " + std::string(controlClass->name) + " cannot hold other components");
    const TPublishedTable::Field* field = published_.FindField(component.name);
    if (!field)
        Fail(path + ": unknown field");

    TControl* control = controlClass->create(form_);
    control->SetName(component.name);
    control->SetParent(&form_);
    if (!field->store(form_, control))
        Fail(path + ": the field does not hold a " + std::string(controlClass->name));
    boundFields_.push_back(field);
    storedItemIndex_.reset();
    const PropertySetter setProperty = controlClass->setProperty;
    for (const Property& property : component.properties)
        SetProperty(path, property, [&] { return (this->*setProperty)(*control, property.name, property.value); });
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        // A group always has a selected item: the program reads it as a choice.
        const std::size_t items = group->Items().size();
        const std::string count = " (" + std::to_string(items) + " items)";
        if (!storedItemIndex_)
            Fail(path + ".ItemIndex: no item selected" + count);
        if (*storedItemIndex_ < 0 || static_cast<std::size_t>(*storedItemIndex_) >= items)
            Fail(path + ".ItemIndex: " + std::to_string(*storedItemIndex_) + " is not an item index" + count);
        group->SetItemIndex(*storedItemIndex_);
    }
}

bool Reader::SetFormProperty(std::string_view name, const Value& value)
{
    TForm& form = form_;
    if (SameText(name, "Left"))
        form.SetLeft(ReadPosition(value));
    else if (SameText(name, "Top"))
        form.SetTop(ReadPosition(value));
    else if (SameText(name, "Width"))
        form.SetWidth(ReadSize(value));
    else if (SameText(name, "Height"))
        form.SetHeight(ReadSize(value));
    else if (SameText(name, "ClientWidth"))
        form.SetClientWidth(ReadSize(value));
    else if (SameText(name, "ClientHeight"))
        form.SetClientHeight(ReadSize(value));
    else if (SameText(name, "Caption"))
        form.SetCaption(ReadText(value));
    else if (SameText(name, "Color"))
        form.SetColor(ReadColor(value));
    else if (SameText(name, "PixelsPerInch"))
        form.SetPixelsPerInch(ReadPositive(value));
    else if (SameText(name, "TextHeight"))
        form.SetTextHeight(ReadPositive(value));
    else if (SameText(name, "OldCreateOrder"))
        form.SetOldCreateOrder(ReadBool(value));
    else if (SameText(name, "OnCreate"))
        form.OnCreate = Method(value);
    else {
        TFont font = form.Font();
        if (!SetFontProperty(font, name, value))
            return false;
        form.SetFont(font);
    }
    return true;
}

bool Reader::SetControlProperty(TControl& control, std::string_view name, const Value& value)
{
    if (SameText(name, "Left"))
        control.SetLeft(ReadPosition(value));
    else if (SameText(name, "Top"))
        control.SetTop(ReadPosition(value));
    else if (SameText(name, "Width"))
        control.SetWidth(ReadSize(value));
    else if (SameText(name, "Height"))
        control.SetHeight(ReadSize(value));
    else if (SameText(name, "ParentFont"))
        control.SetParentFont(ReadBool(value));
    else {
        TFont font = control.Font();
        if (!SetFontProperty(font, name, value))
            return false;
        control.SetFont(font);
    }
    return true;
}

bool Reader::SetWinControlProperty(TControl& control, std::string_view name, const Value& value)
{
    if (!SameText(name, "TabOrder"))
        return SetControlProperty(control, name, value);
    static_cast<TWinControl&>(control).SetTabOrder(ReadInt(value));
    return true;
}

bool Reader::SetEditProperty(TControl& control, std::string_view name, const Value& value)
{
    auto& edit = static_cast<TEdit&>(control);
    if (SameText(name, "Text"))
        edit.SetText(ReadText(value));
    else if (SameText(name, "ReadOnly"))
        edit.SetReadOnly(ReadBool(value));
    else
        return SetWinControlProperty(control, name, value);
    return true;
}

bool Reader::SetButtonProperty(TControl& control, std::string_view name, const Value& value)
{
    auto& button = static_cast<TButton&>(control);
    if (SameText(name, "Caption"))
        button.SetCaption(ReadText(value));
    else if (SameText(name, "OnClick"))
        button.OnClick = Method(value);
    else
        return SetWinControlProperty(control, name, value);
    return true;
}

bool Reader::SetLabelProperty(TControl& control, std::string_view name, const Value& value)
{
    if (!SameText(name, "Caption"))
        return SetControlProperty(control, name, value);
    static_cast<TLabel&>(control).SetCaption(ReadText(value));
    return true;
}

bool Reader::SetImageProperty(TControl& control, std::string_view name, const Value& value)
{
    if (!SameText(name, "Picture.Data"))
        return SetControlProperty(control, name, value);
    streaming::Result<TBitmap> picture = DecodePictureData(Expect<streaming::Binary>(value, "binary data").bytes);
    if (!picture)
        Fail(picture.error().message);
    static_cast<TImage&>(control).SetPicture(std::move(picture).value());
    return true;
}

bool Reader::SetRadioGroupProperty(TControl& control, std::string_view name, const Value& value)
{
    auto& group = static_cast<TRadioGroup&>(control);
    if (SameText(name, "Caption"))
        group.SetCaption(ReadText(value));
    else if (SameText(name, "Items.Strings"))
        group.SetItems(ReadStrings(value));
    else if (SameText(name, "ItemIndex"))
        storedItemIndex_ = ReadInt(value);  // checked once the items are read too
    else if (SameText(name, "OnClick"))
        group.OnClick = Method(value);
    else
        return SetWinControlProperty(control, name, value);
    return true;
}

}  // namespace

std::optional<std::string> LoadForm(TForm& form, const TPublishedTable& published, const Component& layout)
{
    std::optional<std::string> error;
    form.SetLoading(true);
    try {
        Reader(form, published).ReadForm(layout);
    } catch (const ReadError& fault) {
        error = fault.message;
    }
    form.SetLoading(false);
    if (error)
        return error;
    if (form.OnCreate)
        form.OnCreate(&form);
    return std::nullopt;
}
