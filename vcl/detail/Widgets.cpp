// The behaviour of the widgets behind forms and controls that the toolkit does not give as is.
#include "vcl/detail/Native.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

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
    // The frame runs through the middle of the caption's line.
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, metrics.height() / 2, 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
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
