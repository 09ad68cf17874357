// Forms: the window, its scrolled client area, the tab order and the density scaling.
#include "vcl/Forms.h"

#include "vcl/detail/Native.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace vcl_detail;

TForm::TForm(TComponent* Owner) : TComponent(Owner), native_(std::make_unique<Native>())
{
    EnsureToolkit();
    auto* window = new FormWindow;
    native_->window = window;
    native_->scrollArea = new QScrollArea;
    native_->canvas = new Canvas;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(native_->scrollArea);
    native_->scrollArea->setFrameShape(QFrame::NoFrame);
    native_->scrollArea->setFocusPolicy(Qt::NoFocus);
    // The canvas fills the client area, but never gets smaller than the controls' extent:
    // below that the scroll bars appear.
    native_->scrollArea->setWidgetResizable(true);
    native_->scrollArea->setWidget(native_->canvas);
    native_->canvas->setAutoFillBackground(true);

    window->firstShown = [this] { FocusFirstTabStop(); };
    window->closed = [this] {
        if (Application->MainForm() == this)
            QCoreApplication::quit();
    };
    SetColor(color_);
    window->setFont(ToQFont(font_));
}

TForm::~TForm()
{
    DestroyComponents();  // the controls' widgets go before the window that holds them
    for (TControl* control : controls_)
        control->parent_ = nullptr;  // controls owned elsewhere outlive their widgets' window
}

int TForm::Left() const
{
    return native_->window->x();
}

int TForm::Top() const
{
    return native_->window->y();
}

int TForm::Width() const
{
    return ClientWidth() + native_->frame.left() + native_->frame.right();
}

int TForm::Height() const
{
    return ClientHeight() + native_->frame.top() + native_->frame.bottom();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    const QMargins& frame = native_->frame;
    native_->window->move(left, top);  // a window's position is that of its frame
    native_->window->resize(std::max(0, width - frame.left() - frame.right()),
                            std::max(0, height - frame.top() - frame.bottom()));
}

int TForm::ClientWidth() const
{
    return native_->window->width();
}

int TForm::ClientHeight() const
{
    return native_->window->height();
}

void TForm::SetClientWidth(int width)
{
    native_->window->resize(width, ClientHeight());
}

void TForm::SetClientHeight(int height)
{
    native_->window->resize(ClientWidth(), height);
}

std::string TForm::Caption() const
{
    return ToUtf8(native_->window->windowTitle());
}

void TForm::SetCaption(const std::string& caption)
{
    native_->window->setWindowTitle(ToQString(caption));
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    for (QWidget* widget : {static_cast<QWidget*>(native_->window.data()), static_cast<QWidget*>(native_->canvas)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::All, QPalette::Window, ToQColor(color));
        widget->setPalette(palette);
    }
}

void TForm::SetFont(const TFont& font)
{
    if (font == font_)
        return;  // the window and the controls that follow it show it already
    font_ = font;
    native_->window->setFont(ToQFont(font));
    for (TControl* control : controls_)
        if (control->ParentFont())
            control->TakeParentFont();
}

void TForm::ScaleToScreen(int screenPixelsPerInch)
{
    if (screenPixelsPerInch == pixelsPerInch_ || screenPixelsPerInch <= 0 || pixelsPerInch_ <= 0)
        return;
    TFont font = font_;
    font.Height = MulDiv(font.Height, screenPixelsPerInch, pixelsPerInch_);
    SetFont(font);
    const int textHeight = TextHeightOf(font_);
    if (textHeight != textHeight_ && textHeight_ > 0) {
        for (TControl* control : controls_)
            control->ScaleBy(textHeight, textHeight_);
        // The client area grows with the controls, so that they fit as they did.
        native_->window->resize(MulDiv(ClientWidth(), textHeight, textHeight_),
                                MulDiv(ClientHeight(), textHeight, textHeight_));
    }
    textHeight_ = textHeight;
    pixelsPerInch_ = screenPixelsPerInch;
}

void TForm::Show()
{
    native_->window->show();
}

void TForm::Close()
{
    native_->window->close();
}

bool TForm::Visible() const
{
    return native_->window->isVisible();
}

// The density the desktop asks for (on X11 its Xft.dpi setting), in device pixels.
static int ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())) : 96;
}

void TForm::Loaded()
{
    UpdateTabChain();
    UpdateExtent();
    ScaleToScreen(ScreenPixelsPerInch());
}

void TForm::AddControl(TControl* control)
{
    controls_.push_back(control);
    UpdateExtent();
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
    UpdateExtent();
}

// The widgets that take the focus for a control: a radio group's items, or the control itself.
static std::vector<QWidget*> FocusWidgets(const TControl& control)
{
    QWidget* widget = control.GetNative().widget;
    if (auto* group = dynamic_cast<RadioGroupWidget*>(widget))
        return {group->items.begin(), group->items.end()};
    if (widget->focusPolicy() == Qt::NoFocus)
        return {};
    return {widget};
}

static std::vector<TWinControl*> InTabOrder(const std::vector<TControl*>& controls)
{
    std::vector<TWinControl*> ordered;
    for (TControl* control : controls)
        if (auto* focusable = dynamic_cast<TWinControl*>(control))
            ordered.push_back(focusable);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return ordered;
}

void TForm::UpdateTabChain()
{
    QWidget* previous = nullptr;
    for (TWinControl* control : InTabOrder(controls_))
        for (QWidget* widget : FocusWidgets(*control)) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
}

void TForm::FocusFirstTabStop()
{
    if (native_->window->focusWidget())
        return;  // the program has put the focus somewhere already
    for (TWinControl* control : InTabOrder(controls_))
        for (QWidget* widget : FocusWidgets(*control))
            if (widget->focusPolicy() & Qt::TabFocus) {
                widget->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
}

void TForm::UpdateExtent()
{
    QSize extent(0, 0);
    for (const TControl* control : controls_)
        extent = extent.expandedTo(QSize(control->Left() + control->Width(), control->Top() + control->Height()));
    native_->canvas->setMinimumSize(extent);
}
