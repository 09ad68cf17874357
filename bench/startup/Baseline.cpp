// The drill window written directly against Qt Widgets, as a floor for the program's start-up:
// the same controls, places, texts and font names, the banner decoded from an embedded BMP and
// the first problem drawn, with no component layer and no stored layout in between.
#include "exercise/AdditionExercise.h"
#include "rtl/Random.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <array>

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel places
// whatever the screen's resolution.
static QFont PixelFont(const char* family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The canvas owns the label; the pointer is returned so that a caller can replace the inherited
// font.
static QLabel* AddLabel(QWidget* canvas, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, canvas);
    label->move(left, top);
    return label;
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    // Declared after the application object and so destroyed before it, as Qt requires of widgets.
    QScrollArea window;
    window.setWindowTitle(QString::fromUtf8("Sčítanie čísel v zvolenej pozičnej číselnej sústave"));
    window.setFont(PixelFont("MS Sans Serif", 11));
    window.setFrameShape(QFrame::NoFrame);
    // The canvas grows with the window but not below its minimum size; in a smaller window the
    // scroll bars appear.
    window.setWidgetResizable(true);
    auto* canvas = new QWidget;
    canvas->setMinimumSize(545, 438);
    window.setWidget(canvas);
    window.setGeometry(192, 114, 564, 453);

    const QFont boxFont = PixelFont("MS Sans Serif", 16);
    AddLabel(canvas, "+", 304, 160)->setFont(PixelFont("MS Sans Serif", 23));
    AddLabel(canvas, QString(36, '_'), 288, 192);
    AddLabel(canvas, QString::fromUtf8("Autori: vývojový tím programu Sčítanie čísel, 2026"), 88, 424)
        ->setFont(PixelFont("Times New Roman", 11));

    auto* banner = new QLabel(canvas);
    banner->setPixmap(QPixmap(":/banner.bmp"));
    // Without AlignTop a label centres its picture vertically.
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setGeometry(16, 8, 529, 49);

    auto* group = new QGroupBox(QString::fromUtf8("Číselná sústava"), canvas);
    group->setGeometry(32, 72, 121, 321);
    const char* const bases[] = {"dvojková", "trojková", "štvorková", "päťková", "šestková",
                                 "sedmičková", "osmičková", "deviatková", "desiatková"};
    for (int i = 0; i < 9; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(bases[i]), group);
        // Places are relative to the group box. The last item ends at 17 + 33 * 8 + 33 = 314,
        // inside the height of 321.
        item->setGeometry(8, 17 + 33 * i, 111, 33);
        // Item i stands for base i + 2, so item 3 is base 5, the base passed to DrawProblem below.
        item->setChecked(i == 3);
    }

    Randomize();
    TAdditionExercise exercise;
    exercise.DrawProblem(5, true);
    const TProblemTexts texts = exercise.ProblemTexts();
    const std::array<int, 5> columns = {336, 376, 416, 456, 296};
    // Boxes 0 to 7 show the problem in two rows of four and are read-only; 8 to 12 form the empty
    // answer row. Box 6 lands in column 6 % 4 = 2, at 416, 160. Box 12 breaks the pattern and
    // stands left of the others, at 296.
    for (int i = 0; i < 13; ++i) {
        const bool answer = i >= 8;
        auto* box = new QLineEdit(canvas);
        box->setFont(boxFont);
        box->setGeometry(columns[static_cast<std::size_t>(i == 12 ? 4 : i % 4)], i < 4 ? 120 : i < 8 ? 160 : 216, 33, 28);
        box->setReadOnly(!answer);
        if (!answer)
            box->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    }
    auto* check = new QPushButton("Skontroluj", canvas);
    check->setFont(boxFont);
    check->setGeometry(336, 288, 153, 33);

    window.show();
    return QApplication::exec();
}
