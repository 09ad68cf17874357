// The published properties of the form, the controls and the font, one line each, with the
// ranges and conversions of their stored values.
#include "vcl/Controls.h"
#include "vcl/Form.h"
#include "vcl/Limits.h"
#include "vcl/Properties.h"

using streaming::Result;
using streaming::Value;

namespace {

using limits::Density;
using limits::FontHeight;
using limits::Position;
using limits::Size;
using limits::WindowSize;

// A color by name (clBtnFace) or by number.
Result<TColor> ToColor(const Value& value)
{
    return streaming::ToNamedOrNumber<TColor>(value, "colour", ColorFromIdent, ColorFromNumber);
}

Result<TFontCharset> ToCharset(const Value& value)
{
    return streaming::ToNamedOrNumber<TFontCharset>(value, "character set", CharsetFromIdent, CharsetFromNumber);
}

// Pairs each name a stored style set may hold with the TFontStyles member that stands for it;
// ToFontStyles passes this list alone, so a new style needs a line here.
constexpr streaming::NamedFlag<TFontStyles> fontStyles[] = {
    {"fsBold", &TFontStyles::Bold},
    {"fsItalic", &TFontStyles::Italic},
    {"fsUnderline", &TFontStyles::Underline},
    {"fsStrikeOut", &TFontStyles::StrikeOut},
};

Result<TFontStyles> ToFontStyles(const Value& value)
{
    return streaming::ToFlags<TFontStyles>(value, fontStyles, "font style");
}

Result<TBitmap> ToPicture(const Value& value)
{
    // The bytes come as a view that owns nothing, so they are decoded here, while `value` is still
    // alive.
    const Result<std::string_view> data = streaming::ToBinary(value);
    if (!data)
        return data.error();
    return DecodePictureData(data.value());
}

}  // namespace

// The "Font" entries in the tables below keep this table's address. A stored "Font.Height" arrives
// here as "Height" and changes a copy of the object's font; only a copy changed without a fault
// goes back, whole, through SetFont.
const TProperties<TFont> TFont::Properties{{
    {"Name", &TFont::Name},
    {"Height", &TFont::Height, FontHeight},
    {"Style", &TFont::Style, ToFontStyles},
    {"Color", &TFont::Color, ToColor},
    {"Charset", &TFont::Charset, ToCharset},
}};

const TProperties<TForm> TForm::Properties{{
    {"Left", &TForm::SetLeft, Position},
    {"Top", &TForm::SetTop, Position},
    {"Width", &TForm::SetWidth, WindowSize},
    {"Height", &TForm::SetHeight, WindowSize},
    {"ClientWidth", &TForm::SetClientWidth, WindowSize},
    {"ClientHeight", &TForm::SetClientHeight, WindowSize},
    {"Caption", &TForm::SetCaption},
    {"Color", &TForm::SetColor, ToColor},
    {"Font", &TForm::Font, &TForm::SetFont, TFont::Properties},
    {"PixelsPerInch", &TForm::SetPixelsPerInch, Density},
    {"TextHeight", &TForm::SetTextHeight, streaming::ToPositive},
    {"OldCreateOrder", &TForm::SetOldCreateOrder},
    {"OnCreate", &TForm::OnCreate},
}};

const TProperties<TControl> TControl::Properties{{
    {"Left", &TControl::SetLeft, Position},
    {"Top", &TControl::SetTop, Position},
    {"Width", &TControl::SetWidth, Size},
    {"Height", &TControl::SetHeight, Size},
    {"Font", &TControl::Font, &TControl::SetFont, TFont::Properties},
    {"ParentFont", &TControl::SetParentFont},
}};

// A name with no entry here goes whole to the base table: "Left" of a TEdit misses in TEdit and
// TWinControl and is set by TControl, which inherits nothing and answers "unknown property" for
// the rest.
const TProperties<TWinControl> TWinControl::Properties{TControl::Properties, {
    {"TabOrder", &TWinControl::SetTabOrder},
}};

const TProperties<TEdit> TEdit::Properties{TWinControl::Properties, {
    {"Text", &TEdit::SetText},
    {"ReadOnly", &TEdit::SetReadOnly},
}};

const TProperties<TButton> TButton::Properties{TWinControl::Properties, {
    {"Caption", &TButton::SetCaption},
    {"OnClick", &TButton::OnClick},
}};

const TProperties<TLabel> TLabel::Properties{TControl::Properties, {
    {"Caption", &TLabel::SetCaption},
}};

// Only record entries split a name at its dot, so "Picture.Data" is matched whole, like
// "Items.Strings" below.
const TProperties<TImage> TImage::Properties{TControl::Properties, {
    {"Picture.Data", &TImage::SetPicture, ToPicture},
}};

// The table drops the bool that SetItemIndex returns, so the check is what reports a bad index:
// with three items, a stored 3 gives "ItemIndex: 3 is not an item index (3 items)", and no stored
// index gives "ItemIndex: no item selected (3 items)".
const TProperties<TRadioGroup> TRadioGroup::Properties{TWinControl::Properties, {
    {"Caption", &TRadioGroup::SetCaption},
    {"Items.Strings", &TRadioGroup::SetItems},
    {"ItemIndex", &TRadioGroup::SetItemIndex},  // kept until the items are read too
    {"OnClick", &TRadioGroup::OnClick},
}, /* once the group's layout is read: */ {
    {"ItemIndex", &TRadioGroup::CheckStoredItemIndex},
}};
