// The behaviour of the widgets behind forms and controls that the toolkit does not give as is.
#include "vcl/detail/Native.h"

#include <QKeyEvent>
#include <QPainter>

namespace vcl_detail {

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

void Canvas::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool RadioItem::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void RadioItem::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (arrowPressed)
            arrowPressed(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (arrowPressed)
            arrowPressed(1);
        return;
    default:
        QRadioButton::keyPressEvent(event);
    }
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

}  // namespace vcl_detail
