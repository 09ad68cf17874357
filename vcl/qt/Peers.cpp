// The Qt backend's peers: what each control and form shows in its widgets, and what the
// widgets report back.
#include "vcl/qt/Peers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace vcl_qt {

// Hands a widget's key presses to its control before the widget sees them (Tab included, which
// the toolkit would otherwise use to walk its own focus chain).
class KeyReporter : public QObject {
public:
    // The reporter is the widget's child, so it dies with the widget and needs no other owner. It
    // keeps only a reference to the events, which must outlive the widget.
    KeyReporter(QWidget& widget, TControlEvents& events, int item) : QObject(&widget), events_(events), item_(item)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // True ends the key here and the widget never sees it; after any answer but Done the
        // widget handles the key itself.
        return events_.KeyPressed(ToKey(*static_cast<QKeyEvent*>(event)), item_) == TKeyAnswer::Done;
    }

private:
    TControlEvents& events_;
    int item_;
};

static QWidget* NewWidget(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Edit: return new EditBox;
    case TControlKind::Button: return new QPushButton;
    case TControlKind::Label: return new QLabel;
    case TControlKind::Image: return new ImageWidget;
    case TControlKind::RadioGroup: return new RadioGroupWidget;
    }
    return nullptr;
}

// The comma operator starts the toolkit first, because Qt lets no widget exist before its
// application object.
ControlPeer::ControlPeer(TControlKind kind, TControlEvents& events)
    : kind_(kind), events_(events), widget_((EnsureToolkit(), NewWidget(kind)))
{
    if (auto* edit = dynamic_cast<EditBox*>(widget_.data())) {
        // Qt's default limit of 32767 characters would cut longer texts.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->setValidator(new TextChecker(edit, events_));
        // textChanged, unlike Qt's textEdited, also fires when SetText changes the text from the
        // program.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { events_.TextEdited(); });
        // White, read-only or not.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::All, QPalette::Base, ToQColor(clWindow));
        edit->setPalette(palette);
    } else if (auto* button = qobject_cast<QPushButton*>(widget_)) {
        button->setAutoDefault(false);
        button->setDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, [this] { events_.Clicked(); });
    } else if (auto* label = qobject_cast<QLabel*>(widget_)) {
        // Left to guess the format, a label would draw a caption that looks like HTML as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // -1 marks the control itself; the items of a radio group report their own index (see
    // SetItems).
    new KeyReporter(*widget_, events_, -1);
}

ControlPeer::~ControlPeer()
{
    // The widget may already be gone, deleted with the canvas that was its parent; the pointer is
    // then null and delete does nothing.
    delete widget_.data();
}

RadioItem* ControlPeer::Item(int index) const
{
    // The cast is unchecked, so only a radio group may get here. at() throws for a bad index,
    // including -1, which becomes a huge size_t.
    return static_cast<RadioGroupWidget&>(*widget_).items.at(static_cast<std::size_t>(index));
}

void ControlPeer::SetName(const std::string& name)
{
    widget_->setObjectName(ToQString(name));
}

void ControlPeer::SetParent(TFormPeer* form)
{
    // setParent hides the widget, hence the show() once it is on a form. Without a form it stays
    // hidden and has no Qt parent, so this peer alone deletes it.
    widget_->setParent(form ? static_cast<FormPeer*>(form)->CanvasWidget() : nullptr);
    if (form)
        widget_->show();  // shown with the form
}

void ControlPeer::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
}

void ControlPeer::SetFont(const TFont& font)
{
    widget_->setFont(ToQFont(font));
    // A QFont has no colour, so the font's colour goes into the palette: labels draw with
    // WindowText, edit boxes with Text and buttons with ButtonText.
    const QColor color = ToQColor(font.Color);
    if (widget_->palette().color(QPalette::WindowText) != color) {  // a palette change costs
        QPalette palette = widget_->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::All, role, color);
        widget_->setPalette(palette);
    }
}

void ControlPeer::SetAccessibleName(const std::string& name)
{
    widget_->setAccessibleName(ToQString(name));
}

void ControlPeer::SetText(const std::string& text)
{
    const QString qText = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->setText(qText);
    else if (auto* button = qobject_cast<QPushButton*>(widget_))
        button->setText(qText);
    else if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(qText);
    else if (auto* group = dynamic_cast<RadioGroupWidget*>(widget_.data())) {
        group->caption = qText;
        // The caption is a plain field, so Qt does not know that it has to repaint.
        group->update();
    }
}

std::string ControlPeer::Text() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        return ToUtf8(edit->text());
    if (auto* button = qobject_cast<QPushButton*>(widget_))
        return ToUtf8(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget_))
        return ToUtf8(label->text());
    if (auto* group = dynamic_cast<RadioGroupWidget*>(widget_.data()))
        return ToUtf8(group->caption);
    return {};
}

void ControlPeer::SetReadOnly(bool readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->setReadOnly(readOnly);
}

// A hint to the input method only: ImhDigitsOnly would refuse letters, which the drill grades.
void ControlPeer::SetNumericInput(bool numeric)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->setInputMethodHints(numeric ? Qt::ImhPreferNumbers : Qt::ImhNone);
}

void ControlPeer::SelectAll()
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->selectAll();
}

void ControlPeer::SetPicture(const TBitmap& picture)
{
    auto* widget = dynamic_cast<ImageWidget*>(widget_.data());
    if (!widget)
        return;
    // Format_RGB32 wants the top byte set: a pixel of 0x102030 is stored as 0xFF102030. A picture
    // with no width or height gives a null image, and no pixel is written.
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width; ++x)
            line[x] = 0xFF000000u | picture.Pixel(x, y);
    }
    widget->image = std::move(image);
    widget->update();
}

void ControlPeer::SetItems(const std::vector<std::string>& items)
{
    // Leaves the new items without bounds, selection or a single tab stop;
    // TRadioGroup::RebuildItems supplies these right after, with PlaceItems and ShowSelection.
    auto& group = static_cast<RadioGroupWidget&>(*widget_);
    // Deleting an item also ends its connection and its KeyReporter. The list still holds the old
    // pointers, so it is emptied before it is filled again.
    for (RadioItem* item : group.items)
        delete item;
    group.items.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = new RadioItem;
        item->setParent(&group);
        item->setText(ToQString(items[i]));
        const int index = static_cast<int>(i);
        // toggled also fires for the item that loses the check; only the one that gains it counts.
        // A click on item 2 while item 0 is checked thus gives one ItemChecked(2), which leads
        // through SetItemIndex to ShowSelection, whose own changes the flag keeps out.
        QObject::connect(item, &QAbstractButton::toggled, item, [this, index](bool checked) {
            if (checked && !showingSelection_)
                events_.ItemChecked(index);
        });
        new KeyReporter(*item, events_, index);
        item->show();
        group.items.push_back(item);
    }
}

void ControlPeer::SetItemBounds(int item, int left, int top, int width, int height)
{
    Item(item)->setGeometry(left, top, width, height);
}

void ControlPeer::ShowSelection(int selected, int tabStop)
{
    auto& group = static_cast<RadioGroupWidget&>(*widget_);
    // setChecked emits toggled at once, so the flag must cover the whole loop; otherwise a newly
    // checked item would be reported as the user's choice.
    showingSelection_ = true;
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        RadioItem* item = group.items[i];
        // An exclusive item refuses to be unchecked while it is the checked one.
        item->setAutoExclusive(false);
        item->setChecked(static_cast<int>(i) == selected);
        item->setAutoExclusive(true);
        // Tab reaches an item with StrongFocus but not one with ClickFocus, so the group has one
        // tab stop while a click can still focus the others.
        item->setFocusPolicy(static_cast<int>(i) == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    showingSelection_ = false;
    // TRadioGroup passes tab stop 0 even with no items, so an empty group must be caught before
    // indexing. Otherwise the index must lie within the items, since [] does not check it.
    group.setFocusProxy(group.items.empty() ? nullptr : group.items[static_cast<std::size_t>(tabStop)]);
}

bool ControlPeer::Focused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

void ControlPeer::SetFocus(int item)
{
    // An item index goes straight to that radio item; -1 means the control itself, which is
    // skipped when it cannot take the focus, as with a label, a picture or an empty radio group.
    if (item >= 0)
        Item(item)->setFocus(Qt::OtherFocusReason);
    else if (!FocusWidgets().empty())
        widget_->setFocus(Qt::OtherFocusReason);  // a radio group passes it to its tab stop
}

std::vector<QWidget*> ControlPeer::FocusWidgets() const
{
    if (auto* group = dynamic_cast<RadioGroupWidget*>(widget_.data()))
        return {group->items.begin(), group->items.end()};
    if (widget_->focusPolicy() == Qt::NoFocus)
        return {};
    return {widget_};
}

FormPeer::FormPeer(TFormEvents& events)
{
    EnsureToolkit();
    // Only the window needs deleting by the peer: the layout makes the scroll area its child, and
    // setWidget hands the canvas to the scroll area.
    window_ = new FormWindow;
    scrollArea_ = new QScrollArea;
    canvas_ = new Canvas;
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    // The canvas fills the client area, but never gets smaller than the controls' extent:
    // below that the scroll bars appear.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(canvas_);
    canvas_->setAutoFillBackground(true);

    // The hooks hold `events` by reference, so it must outlive the window.
    window_->keyPressed = [&events] { events.KeyPressedInWindow(); };
    window_->keyWithoutFocus = [&events](TKey key) { return events.KeyNotTaken(key); };
    window_->firstShown = [&events] { events.FirstShown(); };
    window_->closed = [&events] { events.Closed(); };
    canvas_->keyNotTaken = [&events](TKey key) { return events.KeyNotTaken(key); };
}

FormPeer::~FormPeer()
{
    delete window_.data();
}

void FormPeer::SetName(const std::string& name)
{
    window_->setObjectName(ToQString(name));
}

int FormPeer::Left() const
{
    // x() and y() give the outer corner of the window's frame, while width() and height() below
    // leave the frame out.
    return window_->x();
}

int FormPeer::Top() const
{
    return window_->y();
}

void FormPeer::Move(int left, int top)
{
    window_->move(left, top);
}

int FormPeer::ClientWidth() const
{
    return window_->width();
}

int FormPeer::ClientHeight() const
{
    return window_->height();
}

void FormPeer::ResizeClient(int width, int height)
{
    window_->resize(width, height);
}

// The frame as the window manager tells it on the window, _NET_FRAME_EXTENTS (left, right,
// top, bottom); none on other platforms than X11, before the window exists, or without a
// window manager that sets it.
std::optional<TFrameExtents> FormPeer::Frame() const
{
    if (QGuiApplication::platformName() != "xcb")
        return std::nullopt;  // the offscreen platform answers for X11 too, without a connection
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // internalWinId() is 0 until the native window exists; winId() would create it.
    const WId window = window_->internalWinId();
    if (!connection || !window)
        return std::nullopt;
    static const char name[] = "_NET_FRAME_EXTENTS";
    // The 1 asks for an existing atom only, so a server where nobody has named it answers none.
    // The length leaves out the closing NUL. The caller frees xcb replies with free().
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    // Four 32-bit values make 16 bytes; an absent property has format 0 and no bytes.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16)
        return std::nullopt;
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    // The property's second and third values change places: 5, 6, 30, 7 (left, right, top, bottom)
    // becomes {5, 30, 6, 7}.
    return TFrameExtents{static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                         static_cast<int>(extents[3])};
}

void FormPeer::SetExtent(int width, int height)
{
    // With an extent 600 wide, a client area of 500 keeps the canvas at 600 and scrolls, and one
    // of 800 stretches it to 800.
    canvas_->setMinimumSize(width, height);
}

void FormPeer::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(ToQString(caption));
}

std::string FormPeer::Caption() const
{
    return ToUtf8(window_->windowTitle());
}

void FormPeer::SetColor(TColor color)
{
    for (QWidget* widget : {static_cast<QWidget*>(window_.data()), static_cast<QWidget*>(canvas_)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::All, QPalette::Window, ToQColor(color));
        widget->setPalette(palette);
    }
}

void FormPeer::SetFont(const TFont& font)
{
    window_->setFont(ToQFont(font));
}

bool FormPeer::HasFocus() const
{
    // This is the window's own focus widget, remembered even while another window is active;
    // ControlPeer::Focused asks the whole application instead.
    return window_->focusWidget() != nullptr;
}

void FormPeer::ShowFocusCue()
{
    // Qt's styles look at this attribute to decide whether to draw the focus cue. Setting it
    // repaints nothing, so the focused widget is updated by hand.
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focus = window_->focusWidget())
        focus->update();
}

void FormPeer::Show()
{
    window_->show();
}

void FormPeer::Close()
{
    window_->close();
}

bool FormPeer::Visible() const
{
    return window_->isVisible();
}

}  // namespace vcl_qt

namespace backend {

void Start()
{
    vcl_qt::EnsureToolkit();
}

std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events)
{
    return std::make_unique<vcl_qt::ControlPeer>(kind, events);
}

std::unique_ptr<TFormPeer> NewForm(TFormEvents& events)
{
    return std::make_unique<vcl_qt::FormPeer>(events);
}

double LineHeightAt100(const std::string& face)
{
    vcl_qt::EnsureToolkit();
    TFont probe;
    probe.Name = face;
    probe.Height = -100;
    const QFontMetricsF metrics(vcl_qt::ToQFont(probe));
    return metrics.ascent() + metrics.descent();
}

// The density the desktop asks for (on X11 its Xft.dpi setting), in device pixels.
int ScreenPixelsPerInch()
{
    vcl_qt::EnsureToolkit();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Logical density times the scale factor: 96 at a ratio of 2 gives 192. Without a screen the
    // answer is 96.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())) : 96;
}

// The toolkit's style and its own texts are sized for the screen's density; they follow the
// layer's instead.
void SetPixelsPerInch(int pixelsPerInch)
{
    const double toolkitDensity = ScreenPixelsPerInch();
    vcl_qt::ClassicStyle::SetScale(pixelsPerInch / toolkitDensity);
    QFont font = QApplication::font();
    // pointSizeF() is -1 for a font sized in pixels, so a font this branch has converted is left
    // alone by a later call. With 72 points to the inch, 9 points at 120 pixels per inch give 15
    // pixels.
    if (font.pointSizeF() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() * pixelsPerInch / 72))));
        QApplication::setFont(font);
    }
}

int TextWidth(const TFont& font, const std::string& text)
{
    vcl_qt::EnsureToolkit();
    return QFontMetrics(vcl_qt::ToQFont(font)).horizontalAdvance(vcl_qt::ToQString(text));
}

// The face's ascent and descent, each rounded up to whole pixels, as the page measures it too.
int TextHeight(const TFont& font)
{
    vcl_qt::EnsureToolkit();
    const QFontMetricsF metrics(vcl_qt::ToQFont(font));
    // An ascent of 12.2 and a descent of 3.1 give 13 + 4 = 17, where rounding up their sum would
    // give 16.
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

void Run()
{
    QApplication::exec();
}

void Quit()
{
    QCoreApplication::quit();
}

// Not on the test platforms, where nobody would close the box.
void ShowFatalError(const std::string& title, const std::string& message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal")
        return;
    // critical() blocks until the box is closed. The application's name heads the box; `title` is
    // the first line of its text.
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          vcl_qt::ToQString(title) + "\n\n" + vcl_qt::ToQString(message));
}

}  // namespace backend
