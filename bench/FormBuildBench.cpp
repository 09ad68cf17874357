// Building the window's form from its embedded layout (ui/Unit1.dfm, resource TFORM1), against
// making the same widgets with Qt directly, from the same layout's values: the radio group and
// its items, the edit boxes, the labels, the button and the banner bitmap.
#include "rtl/LittleEndian.h"
#include "streaming/BinaryReader.h"
#include "streaming/Conversions.h"
#include "streaming/Picture.h"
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

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The stream is read once; each round builds the window's form from it, FormCreate included.
static void BM_BuildForm(benchmark::State& state)
{
    // The layout is found and read before the timed loop, so a round pays for building the form
    // and not for reading the stream. Either failure marks the benchmark as skipped and returns,
    // as there is nothing to time.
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
        // build lives for one round, so tearing it down at the closing brace is timed along with
        // the building.
        TFormBuild<TForm1> build = BuildForm<TForm1>(layout.value());
        if (!build.form) {
            // SkipWithError does not leave the loop by itself, so the return is needed.
            state.SkipWithError(build.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(build.form.get());
    }
}
BENCHMARK(BM_BuildForm)->Unit(benchmark::kMicrosecond);

// What a control of the layout needs to be made directly: its class, place, font height, text
// (caption or items) and picture size, as stored.
struct BareControl {
    // The strings here are copies, so a record does not depend on the layout's storage once it is
    // filled.
    std::string className;
    QRect bounds;
    int fontHeight = 0;  // 0: the form's
    std::vector<std::string> texts;
    QSize picture;
    int itemTop = 0;  // of a radio group's first item: 4 below the caption's line
};

// Flattens the layout into one record per direct child, in stored order; deeper children are not
// visited. The form's own properties are searched first because itemTop of each record needs
// TextHeight: 13 gives 17, and a form without that property gives 4.
static std::vector<BareControl> BareControls(const streaming::Component& layout)
{
    int textHeight = 0;
    for (const streaming::Property& property : layout.properties)
        if (const streaming::Result<int> number = streaming::ToInt32(property.value); property.name == "TextHeight" && number)
            textHeight = number.value();
    std::vector<BareControl> controls;
    for (const streaming::Component& child : layout.children) {
        // The initialisers follow the member order of BareControl, so reordering its members means
        // reordering them here.
        BareControl control{std::string(child.className), {}, 0, {}, {}, textHeight + 4};
        // The four numbers are gathered in locals because the properties may come in any order;
        // the rectangle is made after the last one.
        int left = 0, top = 0, width = 0, height = 0;
        for (const streaming::Property& property : child.properties) {
            // Each value is tried as a number, a text and a list of texts, and a branch below
            // needs both the right name and a conversion that worked. Anything else is passed over
            // and leaves the default. Caption and Items.Strings fill the same list, so the later
            // one replaces the earlier. Of a picture only the size is taken: a bitmap file keeps
            // its width at byte 18 and its height at byte 22, four bytes each, hence the minimum
            // of 26, and a negative height only means that the rows run from the top.
            const streaming::Result<int> number = streaming::ToInt32(property.value);
            const streaming::Result<std::string> text = streaming::ToText(property.value);
            const streaming::Result<std::vector<std::string>> texts = streaming::ToTexts(property.value);
            if (property.name == "Left" && number)
                left = number.value();
            else if (property.name == "Top" && number)
                top = number.value();
            else if (property.name == "Width" && number)
                width = number.value();
            else if (property.name == "Height" && number)
                height = number.value();
            else if (property.name == "Font.Height" && number)
                control.fontHeight = number.value();
            else if (property.name == "Caption" && text)
                control.texts = {text.value()};
            else if (property.name == "Items.Strings" && texts)
                control.texts = texts.value();
            else if (const auto* data = std::get_if<streaming::Binary>(&property.value); data && property.name == "Picture.Data")
                if (const streaming::PictureFrame frame = streaming::UnframePicture(data->bytes); !frame.fault && frame.file.size() >= 26)
                    control.picture = QSize(ReadI32(frame.file, 18), std::abs(ReadI32(frame.file, 22)));
        }
        control.bounds = QRect(left, top, width, height);
        controls.push_back(std::move(control));
    }
    return controls;
}

// The same widgets made directly, with their fonts and the banner image, as a floor to compare with.
static void BM_BareQtWidgets(benchmark::State& state)
{
    const std::optional<std::string_view> stream = streaming::FindResource("TFORM1");
    const streaming::Result<streaming::Form> layout = streaming::ReadStream(stream.value_or(""));
    if (!layout) {
        state.SkipWithError("the layout TFORM1 does not read");
        return;
    }
    // Flattening is done once, outside the loop, so the rounds below time widget work and no
    // property lookups.
    const std::vector<BareControl> controls = BareControls(layout.value());
    for (auto _ : state) {
        // The window is never shown. Its destructor deletes the whole widget tree, so each round
        // times making and destroying, as in BM_BuildForm.
        QWidget window;
        auto* area = new QScrollArea(&window);
        auto* canvas = new QWidget;
        // setWidget hands the canvas to the scroll area, which is why the canvas is made without a
        // parent and never deleted here.
        area->setWidget(canvas);
        for (const BareControl& control : controls) {
            const QString text = control.texts.empty() ? QString() : QString::fromStdString(control.texts[0]);
            QWidget* widget = nullptr;
            if (control.className == "TEdit") {
                widget = new QLineEdit(canvas);
            } else if (control.className == "TButton") {
                widget = new QPushButton(text, canvas);
            } else if (control.className == "TLabel") {
                widget = new QLabel(text, canvas);
            } else if (control.className == "TImage") {
                // A blank image of the stored size replaces decoding the picture. A new QImage has
                // undefined pixels, so it is filled before use.
                QImage banner(control.picture, QImage::Format_RGB32);
                banner.fill(Qt::white);
                auto* image = new QLabel(canvas);
                image->setPixmap(QPixmap::fromImage(banner));
                widget = image;
            } else if (control.className == "TRadioGroup") {
                widget = new QWidget(canvas);
                const int count = static_cast<int>(control.texts.size());
                // Items share the height left under the caption, rounded down: a group 321 high
                // with itemTop 17 and nine items gives (321 - 17 - 4) / 9 = 33. The max avoids
                // dividing by zero when there are no items.
                const int height = (control.bounds.height() - control.itemTop - 4) / std::max(count, 1);
                for (int i = 0; i < count; ++i)
                    (new QRadioButton(QString::fromStdString(control.texts[static_cast<std::size_t>(i)]), widget))
                        ->setGeometry(8, control.itemTop + height * i, control.bounds.width() - 10, height);
            } else {
                // A class without a branch above is left out, so it adds nothing to the measured
                // time.
                continue;
            }
            widget->setGeometry(control.bounds);
            if (control.fontHeight) {
                QFont font("Liberation Sans");
                // A stored font height may be negative, while Qt accepts only positive pixel
                // sizes. A height of 0 never gets here and keeps the inherited font.
                font.setPixelSize(std::abs(control.fontHeight));
                widget->setFont(font);
            }
        }
        benchmark::DoNotOptimize(canvas);
    }
}
BENCHMARK(BM_BareQtWidgets)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when the application object is made, so this has to come
    // first. The last argument, 0, keeps a value already set in the environment, so the run can
    // still be pointed at a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
