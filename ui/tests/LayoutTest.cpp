// The window as laid out: the window's own values, every control's place, texts and fonts, and
// the banner picture.
#include "Window.h"

#include "streaming/Picture.h"
#include "tools/bannergen/BannerCheck.h"

#include <QLineEdit>
#include <QPalette>

#include <variant>

TEST_F(Window, TheWindowsOwnValues)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    EXPECT_EQ(form->Caption(), "S\u010d\u00edtanie \u010d\u00edsel v zvolenej pozi\u010dnej \u010d\u00edselnej s\u00fastave");
    EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}), (std::vector<int>{192, 114, 572, 480}));
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font().Name, "MS Sans Serif");
    EXPECT_EQ(form->Font().Height, -11);
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);
}

TEST_F(Window, EveryBoxAndTheButtonWhereTheLayoutPutsThem)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    const struct {
        TWinControl* control;
        int left, top, width, height, tabOrder;
        bool readOnly;
    } rows[] = {
        {form->RadioGroup1, 32, 72, 121, 321, 0, false},
        {form->Edit1, 336, 120, 33, 28, 1, true},   {form->Edit2, 376, 120, 33, 28, 2, true},
        {form->Edit3, 416, 120, 33, 28, 3, true},   {form->Edit4, 456, 120, 33, 28, 4, true},
        {form->Edit5, 336, 160, 33, 28, 5, true},   {form->Edit6, 376, 160, 33, 28, 6, true},
        {form->Edit7, 416, 160, 33, 28, 7, true},   {form->Edit8, 456, 160, 33, 28, 8, true},
        {form->Edit9, 336, 216, 33, 28, 9, false},  {form->Edit10, 376, 216, 33, 28, 10, false},
        {form->Edit11, 416, 216, 33, 28, 11, false}, {form->Edit12, 456, 216, 33, 28, 12, false},
        {form->Button1, 336, 288, 153, 33, 13, false}, {form->Edit16, 296, 216, 33, 28, 14, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->Name());
        EXPECT_EQ((std::vector<int>{row.control->Left(), row.control->Top(), row.control->Width(), row.control->Height()}),
                  (std::vector<int>{row.left, row.top, row.width, row.height}));
        EXPECT_EQ(row.control->TabOrder(), row.tabOrder);
        EXPECT_EQ(row.control->Font().Height, row.control == form->RadioGroup1 ? -11 : -16);
        if (auto* box = dynamic_cast<TEdit*>(row.control)) {
            EXPECT_EQ(box->ReadOnly(), row.readOnly);
            auto* line = static_cast<QLineEdit*>(QtWidget(*box));
            EXPECT_EQ(line->maxLength(), std::numeric_limits<int>::max());
            EXPECT_EQ(line->palette().color(QPalette::Base), QColor(Qt::white));
            EXPECT_TRUE(line->alignment() & Qt::AlignLeft);
        }
    }
    EXPECT_EQ(form->Button1->Caption(), "Skontroluj");
}

TEST_F(Window, TheBaseSelectorItemsAndLabels)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    EXPECT_EQ(form->RadioGroup1->Caption(), "\u010c\u00edseln\u00e1 s\u00fastava");
    EXPECT_EQ(form->RadioGroup1->Items(),
              (Texts{"dvojkov\u00e1", "trojkov\u00e1", "\u0161tvorkov\u00e1", "p\u00e4\u0165kov\u00e1", "\u0161estkov\u00e1",
                     "sedmi\u010dkov\u00e1", "osmi\u010dkov\u00e1", "deviatkov\u00e1", "desiatkov\u00e1"}));
    for (int item = 0; item < 9; ++item) {
        const QWidget* widget = QtRadioItem(*form->RadioGroup1, item);
        EXPECT_EQ(widget->geometry(), QRect(8, 17 + 33 * item, 111, 33)) << "item " << item;
    }

    EXPECT_EQ(form->Label1->Caption(), "+");
    EXPECT_EQ((std::pair{form->Label1->Left(), form->Label1->Top()}), (std::pair{304, 160}));
    EXPECT_EQ(form->Label1->Font().Height, -23);
    EXPECT_EQ(form->Label2->Caption(), std::string(36, '_'));
    EXPECT_EQ((std::pair{form->Label2->Left(), form->Label2->Top()}), (std::pair{288, 192}));
    EXPECT_EQ(form->Label3->Caption().rfind("Autori:", 0), 0u);
    EXPECT_EQ((std::pair{form->Label3->Left(), form->Label3->Top()}), (std::pair{88, 424}));
    EXPECT_EQ(form->Label3->Font().Name, "Times New Roman");
    EXPECT_EQ(form->Label3->Font().Charset, EASTEUROPE_CHARSET);
}

// The BMP file inside Image1's stored picture, or "" when the picture holds no bitmap.
static std::string StoredBanner(const streaming::Component& layout)
{
    for (const streaming::Component& child : layout.children)
        if (child.name == "Image1")
            for (const streaming::Property& property : child.properties)
                if (const auto* data = std::get_if<streaming::Binary>(&property.value); property.name == "Picture.Data" && data)
                    if (const streaming::PictureFrame frame = streaming::UnframePicture(data->bytes); !frame.fault)
                        return std::string(frame.file);
    return {};
}

TEST_F(Window, TheBannerIsTheBlackOnWhiteInstructionLine)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    EXPECT_EQ(BannerProblems(StoredBanner(EmbeddedLayout())), std::vector<std::string>{});
    EXPECT_EQ((std::vector<int>{form->Image1->Left(), form->Image1->Top(), form->Image1->Width(), form->Image1->Height()}),
              (std::vector<int>{16, 8, 529, 49}));
    EXPECT_EQ(form->Image1->Picture().Width, 529);
    EXPECT_EQ(form->Image1->Picture().Height, 51);
}
