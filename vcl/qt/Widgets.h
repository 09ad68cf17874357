// The Qt widgets behind forms and controls, where the toolkit's own do not show them as the
// layout was drawn, and the conversions of texts, colors and fonts. Private to the Qt backend.
#pragma once

#include "vcl/Backend.h"

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace vcl_qt {

// Starts the toolkit once; every widget needs it.
void EnsureToolkit();
// Gives the layer's own widgets the roles that screen readers announce.
void InstallAccessibleRoles();

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);
QColor ToQColor(TColor color);
TKey ToKey(const QKeyEvent& event);

// The font as drawn. A face that is missing is replaced by a metric-compatible one.
QFont ToQFont(const TFont& font);

// The top-level window of a form; it reports every key pressed in it before any control sees it,
// and the keys it gets itself while none of its widgets has the focus.
class FormWindow : public QWidget {
public:
    FormWindow();
    std::function<void()> keyPressed;
    std::function<TKeyAnswer(TKey key)> keyWithoutFocus;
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

    // Sizes and distances scaled by `scale` from those the toolkit takes for the screen.
    static void SetScale(double scale) { scale_ = scale; }

private:
    static inline double scale_ = 1.0;
};

// Hands every new text of an edit box to its control before the box takes it, which may change
// it (a box keeps one line of a pasted text).
class TextChecker : public QValidator {
public:
    TextChecker(QObject* parent, TControlEvents& events) : QValidator(parent), events_(events) {}
    State validate(QString& text, int& position) const override;

private:
    TControlEvents& events_;
};

// The scrolled surface the controls sit on; the keys that a control's widget passes on come
// here, and go to the form.
class Canvas : public QWidget {
public:
    std::function<TKeyAnswer(TKey key)> keyNotTaken;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// An edit box that leaves selecting its text on entry to its control.
class EditBox : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override;
};

// One item of a radio group: a click anywhere on it selects it.
class RadioItem : public QRadioButton {
protected:
    bool hitButton(const QPoint& position) const override;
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

}  // namespace vcl_qt
