// Controls: the state each keeps, the rules of its keys and focus, and what its peer shows.
#include "vcl/Controls.h"

#include "vcl/Form.h"

#include <algorithm>
#include <cstdlib>

int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    long long quotient = product / denominator;
    const long long remainder = product % denominator;
    if (2 * std::llabs(remainder) >= std::llabs(denominator))
        quotient += (product < 0) != (denominator < 0) ? -1 : 1;
    return static_cast<int>(quotient);
}

TControl::TControl(TComponent* Owner, TControlKind kind)
    : TComponent(Owner), peer_(backend::NewControl(kind, *this))
{
    peer_->SetFont(font_);  // no FontChanged: the derived control is not built yet
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    peer_->SetBounds(left, top, width, height);
    if (parent_)
        parent_->UpdateExtent();
}

void TControl::SetName(std::string name)
{
    peer_->SetName(name);
    TComponent::SetName(std::move(name));
}

void TControl::SetParent(TForm* parent)
{
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    peer_->SetParent(parent ? &parent->Peer() : nullptr);
    if (!parent)
        return;
    peer_->SetBounds(left_, top_, width_, height_);
    parent->AddControl(this);
    if (parentFont_)
        TakeParentFont();
}

// The peer always shows font_, so a font equal to it needs no new font there: a stored layout
// sets the font one attribute at a time, most of them to the value already there.
void TControl::SetFont(const TFont& font)
{
    parentFont_ = false;
    if (font == font_)
        return;
    font_ = font;
    ApplyFont();
}

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    if (parentFont_ && parent_)
        TakeParentFont();
}

void TControl::TakeParentFont()
{
    if (font_ == parent_->Font())
        return;
    font_ = parent_->Font();
    ApplyFont();
}

void TControl::ApplyFont()
{
    peer_->SetFont(font_);
    FontChanged();
}

void TControl::FontChanged() {}

void TControl::ScaleBy(int multiplier, int divisor)
{
    SetBounds(MulDiv(left_, multiplier, divisor), MulDiv(top_, multiplier, divisor),
              MulDiv(width_, multiplier, divisor), MulDiv(height_, multiplier, divisor));
    if (!parentFont_) {
        font_.Height = MulDiv(font_.Height, multiplier, divisor);
        ApplyFont();
    }
}

void TControl::SetAccessibleName(const std::string& name)
{
    peer_->SetAccessibleName(name);
}

TKeyAnswer TControl::KeyPressed(TKey, int)
{
    return TKeyAnswer::Toolkit;
}

void TControl::ItemChecked(int) {}

bool TControl::TextChanging(std::u16string&, int&)
{
    return false;
}

std::optional<TTextEdit> TControl::Inserting(std::u16string_view text, int selectionStart, int selectionEnd,
                                             std::u16string_view inserted)
{
    const std::size_t start = std::min(static_cast<std::size_t>(std::max(selectionStart, 0)), text.size());
    const std::size_t end = std::clamp(static_cast<std::size_t>(std::max(selectionEnd, 0)), start, text.size());
    TTextEdit edit;
    edit.text.append(text.substr(0, start)).append(inserted).append(text.substr(end));
    edit.cursor = static_cast<int>(start + inserted.size());
    if (!TextChanging(edit.text, edit.cursor))
        return std::nullopt;
    return edit;
}

TKeyAnswer TWinControl::KeyPressed(TKey key, int item)
{
    if (TakeKey(key, item))
        return TKeyAnswer::Done;
    if (UsesNatively(key))
        return TKeyAnswer::Toolkit;
    return Parent() ? Parent()->KeyNotTakenBy(this, key) : TKeyAnswer::Toolkit;
}

bool TWinControl::TakeKey(TKey, int)
{
    return false;
}

void TWinControl::SetTabOrder(int tabOrder)
{
    tabOrder_ = tabOrder;
}

bool TWinControl::Focused() const
{
    return Peer().Focused();
}

void TWinControl::SetFocus()
{
    Peer().SetFocus(-1);  // a radio group passes it to its tab stop
}

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, TControlKind::Edit) {}

std::string TEdit::Text() const
{
    return Peer().Text();
}

void TEdit::SetText(const std::string& text)
{
    programText_ = text;
    Peer().SetText(text);
}

bool TEdit::ReadOnly() const
{
    return readOnly_;
}

void TEdit::SetReadOnly(bool readOnly)
{
    programText_ = Text();
    readOnly_ = readOnly;
    Peer().SetReadOnly(readOnly);
}

void TEdit::SetNumericInput(bool numeric)
{
    numericInput_ = numeric;
    Peer().SetNumericInput(numeric);
}

bool TEdit::KeepFirstLine(std::u16string& text, int& cursor)
{
    const auto isLineBreak = [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; };
    const std::size_t start = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isLineBreak) - text.begin());
    if (start == text.size())
        return false;
    const std::size_t end = std::max(static_cast<std::size_t>(std::max(cursor, 0)), start + 1);
    text.erase(start, end - start);
    cursor = static_cast<int>(start);
    return true;
}

// The keys a single-line box uses itself: typing, and moving the cursor along the line.
bool TEdit::UsesNatively(TKey key) const
{
    return key == TKey::Other || key == TKey::Space || key == TKey::Left || key == TKey::Right || key == TKey::Home
           || key == TKey::End;
}

bool TEdit::TextChanging(std::u16string& text, int& cursor)
{
    return KeepFirstLine(text, cursor);
}

// A read-only box refuses text from every side, the accessibility bus's editable-text interface
// included, which writes to the toolkit's box directly.
void TEdit::TextEdited()
{
    if (readOnly_ && Text() != programText_)
        Peer().SetText(programText_);
}

TButton::TButton(TComponent* Owner) : TWinControl(Owner, TControlKind::Button) {}

std::string TButton::Caption() const
{
    return Peer().Text();
}

void TButton::SetCaption(const std::string& caption)
{
    Peer().SetText(caption);
}

// Enter, like Space, presses the focused button; a button here is never a default button.
bool TButton::TakeKey(TKey key, int)
{
    if (key != TKey::Enter)
        return false;
    Clicked();
    return true;
}

// Space presses the button as the toolkit's own button does, and comes back as a click.
bool TButton::UsesNatively(TKey key) const
{
    return key == TKey::Other || key == TKey::Space;
}

void TButton::Clicked()
{
    if (OnClick)
        OnClick(this);
}

TLabel::TLabel(TComponent* Owner) : TControl(Owner, TControlKind::Label) {}

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Peer().SetText(caption);
    if (!Loading())
        FitToText();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    if (Width() == 0 && Height() == 0)
        FitToText();
}

// While the layout is read or scaled, the label keeps the size it gives.
void TLabel::FontChanged()
{
    if (!Loading())
        FitToText();
}

void TLabel::FitToText()
{
    TControl::SetBounds(Left(), Top(), backend::TextWidth(Font(), caption_), backend::TextHeight(Font()));
}

TImage::TImage(TComponent* Owner) : TControl(Owner, TControlKind::Image) {}

void TImage::SetPicture(TBitmap picture)
{
    picture_ = std::move(picture);
    Peer().SetPicture(picture_);
}

void TEdit::EnteredByKeyboard()
{
    Peer().SelectAll();
}
