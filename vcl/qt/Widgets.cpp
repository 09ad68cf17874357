// The behaviour of the widgets behind forms and controls that the toolkit does not give as is.
#include "vcl/qt/Widgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <cmath>

#include <string>

namespace vcl_qt {

FormWindow::FormWindow()
{
    QCoreApplication::instance()->installEventFilter(this);  // keys go to the focused control
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    if (keyPressed)
        keyPressed();
    // Without a focused widget the window gets the key itself, and would walk its own tab chain.
    if (watched == this && !focusWidget() && keyWithoutFocus)
        return keyWithoutFocus(ToKey(*static_cast<QKeyEvent*>(event))) == TKeyAnswer::Done;
    return false;
}

void FormWindow::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        if (firstShown)
            firstShown();
    }
    QWidget::showEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (closed)
        closed();
}

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_PanelLineEdit || element == PE_FrameLineEdit) {
        // Outer edge: shadow above and left, highlight below and right; inner edge: dark shadow
        // and light. The panel is filled with the box's white.
        const QBrush fill = option->palette.base();
        qDrawWinPanel(painter, option->rect, option->palette, true, element == PE_PanelLineEdit ? &fill : nullptr);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit*>(widget))
        return 2;
    const int toolkits = QProxyStyle::pixelMetric(metric, option, widget);
    return scale_ == 1.0 ? toolkits : static_cast<int>(std::lround(toolkits * scale_));
}

QValidator::State TextChecker::validate(QString& text, int& position) const
{
    std::u16string changed = text.toStdU16String();
    if (events_.TextChanging(changed, position))
        text = QString::fromStdU16String(changed);
    return Acceptable;
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    if (keyNotTaken && keyNotTaken(ToKey(*event)) == TKeyAnswer::Done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// The toolkit selects an edit box's text when Tab or Shift+Tab enters it; here the box's
// control decides that, so the toolkit is told of a plain entry.
void EditBox::focusInEvent(QFocusEvent* event)
{
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byKeyboard) {
        QLineEdit::focusInEvent(event);
    } else {
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }
}

bool RadioItem::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void RadioGroupWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched frame through the middle of the caption's line: a shadow line with a light one
    // inside and to the right of it.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (caption.isEmpty())
        return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(captionRect.adjusted(-2, 0, 2, 0), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop, caption);
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

}  // namespace vcl_qt
