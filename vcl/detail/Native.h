// The toolkit side of controls and forms: the Qt widgets behind them. Private to the component
// layer; nothing outside vcl/ includes it (tests reach the widgets through vcl/tests/QtAccess.h).
#pragma once

#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl_detail {

// Starts the toolkit once; every widget needs it.
void EnsureToolkit();
// Gives the layer's own widgets the roles that screen readers announce.
void InstallAccessibleRoles();

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);
QColor ToQColor(TColor color);

// The font as drawn. A face that is missing is replaced by a metric-compatible one.
QFont ToQFont(const TFont& font);
// The height of "0" in the font, in pixels.
int TextHeightOf(const TFont& font);

// number * numerator / denominator, rounded to the nearest integer, halves away from zero.
int MulDiv(int number, int numerator, int denominator);

// The top-level window of a form. From the first key pressed in it on, the focused control
// shows the focus cue.
class FormWindow : public QWidget {
public:
    FormWindow();
    std::function<void()> firstShown;  // before the window is first painted
    std::function<void()> closed;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown_ = false;
};

// The toolkit's Fusion look, with the classic edges the layout was drawn with: an edit box's
// two-pixel sunken border.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// Keeps an edit box to one line: of a text pasted or dropped into it, only what comes before
// the first line break is kept.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& position) const override;
};

// The scrolled surface the controls sit on. Keys that no control takes end here, so that they
// neither scroll the form nor reach the window.
class Canvas : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Enter, like Space, presses the focused button; a button here is never a default button.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// One item of a radio group: a click anywhere on it selects it, and the arrow keys move the
// group's selection, with wrap-around.
class RadioItem : public QRadioButton {
public:
    std::function<void(int step)> arrowPressed;

protected:
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A radio group: a frame with the caption on its top edge, and the items inside.
class RadioGroupWidget : public QWidget {
public:
    QString caption;
    std::vector<RadioItem*> items;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture drawn unscaled from the top-left corner and clipped at the edges.
class ImageWidget : public QWidget {
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vcl_detail

struct TControl::Native {
    explicit Native(QWidget* w) : widget(w) {}
    ~Native() { delete widget.data(); }
    QPointer<QWidget> widget;
};

// A control's toolkit side: a new widget of class W, with the toolkit started first.
template <class W>
std::unique_ptr<TControl::Native> NewNative()
{
    vcl_detail::EnsureToolkit();
    return std::make_unique<TControl::Native>(new W);
}

struct TForm::Native {
    ~Native() { delete window.data(); }
    QPointer<vcl_detail::FormWindow> window;
    QScrollArea* scrollArea = nullptr;
    vcl_detail::Canvas* canvas = nullptr;
    QMargins frame{4, 23, 4, 4};  // the frame the window system is assumed to add
};
