// Controls: the state each keeps, and how it shows in its widget.
#include "vcl/Controls.h"

#include "vcl/detail/Native.h"

#include <QApplication>

#include <limits>

using namespace vcl_detail;

template <class W>
static W& WidgetOf(const TControl& control)
{
    return static_cast<W&>(*control.GetNative().widget);
}

TControl::TControl(TComponent* Owner, std::unique_ptr<Native> native)
    : TComponent(Owner), native_(std::move(native))
{
    ShowFont();  // no FontChanged: the derived control is not built yet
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
    native_->widget->setGeometry(left, top, width, height);
    if (parent_)
        parent_->UpdateExtent();
}

void TControl::SetParent(TForm* parent)
{
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    QWidget& widget = *native_->widget;
    widget.setParent(parent ? parent->GetNative().canvas : nullptr);
    if (!parent)
        return;
    widget.setGeometry(left_, top_, width_, height_);
    widget.show();  // shown with the form
    parent->AddControl(this);
    if (parentFont_)
        TakeParentFont();
}

// The widget always shows font_, so a font equal to it needs no new widget font: a stored layout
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
    ShowFont();
    FontChanged();
}

void TControl::ShowFont()
{
    QWidget& widget = *native_->widget;
    widget.setFont(ToQFont(font_));
    const QColor color = ToQColor(font_.Color);
    if (widget.palette().color(QPalette::WindowText) != color) {  // a palette change costs
        QPalette palette = widget.palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::All, role, color);
        widget.setPalette(palette);
    }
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
    native_->widget->setAccessibleName(ToQString(name));
}

void TWinControl::SetTabOrder(int tabOrder)
{
    tabOrder_ = tabOrder;
    if (Parent())
        Parent()->UpdateTabChain();
}

bool TWinControl::Focused() const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* widget = GetNative().widget;
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

void TWinControl::SetFocus()
{
    GetNative().widget->setFocus(Qt::OtherFocusReason);  // a radio group passes it to its tab stop
}

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, NewNative<QLineEdit>())
{
    auto& edit = WidgetOf<QLineEdit>(*this);
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit.setValidator(new SingleLine(&edit));
    // A read-only box refuses text from every side, the accessibility bus's editable-text
    // interface included, which writes to the widget directly.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [this, &edit](const QString& text) {
        if (edit.isReadOnly() && ToUtf8(text) != programText_)
            edit.setText(ToQString(programText_));
    });
    // White, read-only or not.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::All, QPalette::Base, ToQColor(clWindow));
    edit.setPalette(palette);
}

std::string TEdit::Text() const
{
    return ToUtf8(WidgetOf<QLineEdit>(*this).text());
}

void TEdit::SetText(const std::string& text)
{
    programText_ = text;
    WidgetOf<QLineEdit>(*this).setText(ToQString(text));
}

bool TEdit::ReadOnly() const
{
    return WidgetOf<QLineEdit>(*this).isReadOnly();
}

void TEdit::SetReadOnly(bool readOnly)
{
    programText_ = Text();
    WidgetOf<QLineEdit>(*this).setReadOnly(readOnly);
}

TButton::TButton(TComponent* Owner) : TWinControl(Owner, NewNative<PushButton>())
{
    auto& button = WidgetOf<PushButton>(*this);
    button.setAutoDefault(false);
    button.setDefault(false);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] {
        if (OnClick)
            OnClick(this);
    });
}

std::string TButton::Caption() const
{
    return ToUtf8(WidgetOf<PushButton>(*this).text());
}

void TButton::SetCaption(const std::string& caption)
{
    WidgetOf<PushButton>(*this).setText(ToQString(caption));
}

TLabel::TLabel(TComponent* Owner) : TControl(Owner, NewNative<QLabel>())
{
    auto& label = WidgetOf<QLabel>(*this);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    WidgetOf<QLabel>(*this).setText(ToQString(caption));
    FitToText(Left(), Top());
}

void TLabel::SetBounds(int left, int top, int, int)
{
    FitToText(left, top);
}

void TLabel::FontChanged()
{
    FitToText(Left(), Top());
}

void TLabel::FitToText(int left, int top)
{
    const QFontMetrics metrics(ToQFont(Font()));
    TControl::SetBounds(left, top, metrics.horizontalAdvance(ToQString(caption_)), metrics.height());
}

TImage::TImage(TComponent* Owner) : TControl(Owner, NewNative<ImageWidget>()) {}

void TImage::SetPicture(TBitmap picture)
{
    picture_ = std::move(picture);
    QImage image(picture_.Width, picture_.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture_.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture_.Width; ++x)
            line[x] = 0xFF000000u | picture_.Pixel(x, y);
    }
    auto& widget = WidgetOf<ImageWidget>(*this);
    widget.image = std::move(image);
    widget.update();
}
