// Building a form from its layout, against making the same widgets with Qt directly. The form
// has the drill window's shape: a nine-item radio group, thirteen edit boxes, three labels, a
// button and a 529 x 51 banner bitmap.
#include "streaming/TextParser.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class TBenchForm : public TForm {
public:
    TRadioGroup* RadioGroup1 = nullptr;
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr;
    TEdit *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr;
    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit16 = nullptr;
    TImage* Image1 = nullptr;
    void FormCreate(TObject*) {}
    void Button1Click(TObject*) {}
    void RadioGroup1Click(TObject*) {}
    explicit TBenchForm(TComponent* Owner) : TForm(Owner) {}
    static const TPublished<TBenchForm> Published;
};

const TPublished<TBenchForm> TBenchForm::Published{"TBenchForm", {
    {"RadioGroup1", &TBenchForm::RadioGroup1}, {"Edit1", &TBenchForm::Edit1}, {"Edit2", &TBenchForm::Edit2},
    {"Edit3", &TBenchForm::Edit3}, {"Edit4", &TBenchForm::Edit4}, {"Edit5", &TBenchForm::Edit5},
    {"Edit6", &TBenchForm::Edit6}, {"Edit7", &TBenchForm::Edit7}, {"Edit8", &TBenchForm::Edit8},
    {"Edit9", &TBenchForm::Edit9}, {"Edit10", &TBenchForm::Edit10}, {"Edit11", &TBenchForm::Edit11},
    {"Edit12", &TBenchForm::Edit12}, {"Label1", &TBenchForm::Label1}, {"Label2", &TBenchForm::Label2},
    {"Label3", &TBenchForm::Label3}, {"Button1", &TBenchForm::Button1}, {"Edit16", &TBenchForm::Edit16},
    {"Image1", &TBenchForm::Image1}, {"FormCreate", &TBenchForm::FormCreate},
    {"Button1Click", &TBenchForm::Button1Click}, {"RadioGroup1Click", &TBenchForm::RadioGroup1Click},
}};

static std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0)
            text += "\n      ";
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

static std::string U32(std::size_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

// A white 529 x 51 bitmap of 24 bits per pixel, as picture data.
static std::string BannerData()
{
    const int width = 529;
    const int height = 51;
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    const std::string pixels(stride * height, '\xFF');
    std::string file = "BM" + U32(54 + pixels.size()) + U32(0) + U32(54) + U32(40) + U32(width) + U32(height);
    file += std::string("\x01\x00\x18\x00", 4) + U32(0) + U32(pixels.size()) + U32(2835) + U32(2835) + U32(0) + U32(0);
    file += pixels;
    return "\x07TBitmap" + U32(file.size()) + file;
}

static std::string Edit(int number, int left, int top, bool readOnly, int tabOrder)
{
    return "  object Edit" + std::to_string(number) + ": TEdit\n    Left = " + std::to_string(left) +
           "\n    Top = " + std::to_string(top) +
           "\n    Width = 33\n    Height = 28\n    Font.Charset = DEFAULT_CHARSET\n    Font.Color = clWindowText\n"
           "    Font.Height = -16\n    Font.Name = 'MS Sans Serif'\n    Font.Style = []\n    ParentFont = False\n" +
           (readOnly ? "    ReadOnly = True\n" : "") + "    TabOrder = " + std::to_string(tabOrder) + "\n  end\n";
}

static std::string Layout()
{
    std::string text =
        "object BenchForm1: TBenchForm\n  Left = 192\n  Top = 114\n  Width = 572\n  Height = 480\n"
        "  Caption = 'S'#269#237'tanie'\n  Color = clBtnFace\n  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Color = clWindowText\n  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n"
        "  OldCreateOrder = False\n  OnCreate = FormCreate\n  PixelsPerInch = 96\n  TextHeight = 13\n"
        "  object Label1: TLabel\n    Left = 304\n    Top = 160\n    Caption = '+'\n    Font.Height = -23\n  end\n"
        "  object Label2: TLabel\n    Left = 288\n    Top = 192\n    Caption = '____________________________________'\n  end\n"
        "  object Label3: TLabel\n    Left = 88\n    Top = 424\n    Caption = 'Autori: '\n"
        "    Font.Charset = EASTEUROPE_CHARSET\n    Font.Name = 'Times New Roman'\n  end\n"
        "  object Image1: TImage\n    Left = 16\n    Top = 8\n    Width = 529\n    Height = 49\n    Picture.Data = {" +
        Hex(BannerData()) +
        "}\n  end\n"
        "  object RadioGroup1: TRadioGroup\n    Left = 32\n    Top = 72\n    Width = 121\n    Height = 321\n"
        "    Caption = 'Sústava'\n    ItemIndex = 3\n    Items.Strings = (\n      'dvojkov'#225\n      'trojkov'#225\n"
        "      #353'tvorkov'#225\n      'p'#228#357'kov'#225\n      #353'estkov'#225\n      'sedmi'#269'kov'#225\n"
        "      'osmi'#269'kov'#225\n      'deviatkov'#225\n      'desiatkov'#225)\n    TabOrder = 0\n"
        "    OnClick = RadioGroup1Click\n  end\n";
    for (int i = 0; i < 12; ++i)
        text += Edit(i + 1, 336 + 40 * (i % 4), (i < 4 ? 120 : i < 8 ? 160 : 216), i < 8, i + 1);
    text += "  object Button1: TButton\n    Left = 336\n    Top = 288\n    Width = 153\n    Height = 33\n"
            "    Caption = 'Skontroluj'\n    TabOrder = 13\n    OnClick = Button1Click\n  end\n";
    text += Edit(16, 296, 216, false, 14);
    return text + "end\n";
}

static void BM_BuildForm(benchmark::State& state)
{
    const streaming::Result<streaming::Component> layout = streaming::ParseText(Layout());
    if (!layout) {
        const std::string error = "layout line " + std::to_string(layout.error().line) + ": " + layout.error().message;
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        TFormBuild<TBenchForm> build = BuildForm<TBenchForm>(layout.value());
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
    QFont font("DejaVu Sans");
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
