// Building the window's form from its embedded layout (ui/Unit1.dfm, resource TFORM1), against
// making the same widgets with Qt directly: a nine-item radio group, thirteen edit boxes, three
// labels, a button and the 529 x 51 banner bitmap.
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

// The stream is read once; each round builds the window's form from it, FormCreate included.
static void BM_BuildForm(benchmark::State& state)
{
    const std::optional<std::string_view> stream = streaming::FindResource("TFORM1");
    if (!stream) {
        state.SkipWithError("no resource TFORM1");
        return;
    }
    const streaming::Result<streaming::Form> layout = streaming::ReadStream(*stream);
    if (!layout) {
        const std::string error = streaming::ErrorLine("TFORM1", layout.error());
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        TFormBuild<TForm1> build = BuildForm<TForm1>(layout.value());
        if (!build.form) {
            state.SkipWithError(build.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(build.form.get());
    }
}
BENCHMARK(BM_BuildForm)->Unit(benchmark::kMicrosecond);

// The same widgets made directly, with the fonts and the banner image, as a floor to compare with.
static void BM_BareQtWidgets(benchmark::State& state)
{
    QFont font("Liberation Sans");
    font.setPixelSize(16);
    for (auto _ : state) {
        QWidget window;
        auto* area = new QScrollArea(&window);
        auto* canvas = new QWidget;
        area->setWidget(canvas);
        QImage banner(529, 51, QImage::Format_RGB32);
        banner.fill(Qt::white);
        auto* image = new QLabel(canvas);
        image->setPixmap(QPixmap::fromImage(banner));
        for (int i = 0; i < 13; ++i) {
            auto* edit = new QLineEdit(canvas);
            edit->setFont(font);
            edit->setGeometry(336 + 40 * (i % 4), 120, 33, 28);
        }
        for (int i = 0; i < 9; ++i)
            (new QRadioButton(QString::number(i), canvas))->setGeometry(40, 89 + 33 * i, 111, 33);
        (new QPushButton("Skontroluj", canvas))->setFont(font);
        for (const char* text : {"+", "____________________________________", "Autori: "})
            new QLabel(text, canvas);
        benchmark::DoNotOptimize(canvas);
    }
}
BENCHMARK(BM_BareQtWidgets)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
