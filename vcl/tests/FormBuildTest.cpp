// Building a form from its layout: what lands where, the binding of fields and handlers, and
// the scaling to the screen's density.
#include "vcl/tests/QtAccess.h"
#include "vcl/tests/Layouts.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

// The faces MS Sans Serif and Times New Roman are drawn in here, as Debian installs them.
constexpr const char* SansFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* SerifItalicFile = "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf";

// The height of a line of the font in `file` at `pixels`, worked out by FreeType from the font's
// own ascender and descender, each rounded up to whole pixels: what a label of that font must be
// high, found without the toolkit's font metrics that the layer measures with.
static int LineHeight(const char* file, int pixels)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return ADD_FAILURE() << "FreeType does not start", 0;
    int height = 0;
    if (FT_New_Face(library, file, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0) {
        const FT_Fixed scale = face->size->metrics.y_scale;
        auto wholePixels = [](FT_Long sixtyFourths) { return static_cast<int>((sixtyFourths + 63) >> 6); };
        height = wholePixels(FT_MulFix(face->ascender, scale)) + wholePixels(FT_MulFix(-face->descender, scale));
    } else {
        ADD_FAILURE() << "cannot read the font " << file;
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return height;
}

TEST(FormBuild, PropertiesLandWhereStored)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Name(), "TestForm1");
    EXPECT_EQ(form->Caption(), "Skúška okna");
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 300);
    EXPECT_EQ(form->ClientWidth(), 392);  // less the assumed frame
    EXPECT_EQ(form->ClientHeight(), 273);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font(), TFont{});  // the stored font is the default one
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);

    const struct {
        TControl* control;
        int left, top, width, height;
    } bounds[] = {
        {form->Image1, 8, 8, 3, 2},
        {form->RadioGroup1, 16, 40, 121, 161},
        {form->Edit1, 160, 40, 33, 28},
        {form->Edit2, 200, 40, 33, 28},
        {form->Button1, 160, 100, 153, 33},
        {form->Edit3, 240, 40, 33, 28},
    };
    for (const auto& b : bounds) {
        ASSERT_TRUE(b.control);
        const QRect geometry = QtWidget(*b.control)->geometry();
        EXPECT_EQ(geometry, QRect(b.left, b.top, b.width, b.height)) << b.control->Name();
        EXPECT_EQ(QRect(b.control->Left(), b.control->Top(), b.control->Width(), b.control->Height()), geometry);
    }

    EXPECT_EQ(form->Edit1->Text(), "7");
    EXPECT_TRUE(form->Edit1->ReadOnly());
    EXPECT_FALSE(form->Edit2->ReadOnly());
    EXPECT_EQ(form->Edit1->Font(), (TFont{"MS Sans Serif", -16, {}, clWindowText, DEFAULT_CHARSET}));
    EXPECT_FALSE(form->Edit1->ParentFont());
    EXPECT_TRUE(form->Edit2->ParentFont());
    EXPECT_EQ(form->Edit2->Font(), form->Font());
    EXPECT_EQ(form->Button1->Caption(), "Skontroluj");
    EXPECT_EQ(form->RadioGroup1->Caption(), "Základ");
    EXPECT_EQ(form->RadioGroup1->Items(), (std::vector<std::string>{"jeden", "dva", "tri", "štyri"}));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);  // stored before the items it selects
    EXPECT_EQ(form->Label1->Caption(), "Autori: Č. a Ž.");
    EXPECT_EQ(form->Label1->Font(), (TFont{"Times New Roman", -11, {.Italic = true}, clMaroon, EASTEUROPE_CHARSET}));

    // Fonts are drawn at the stored pixel height, in a face that exists.
    const QFont labelFont = QtWidget(*form->Label1)->font();
    EXPECT_EQ(labelFont.pixelSize(), 11);
    EXPECT_TRUE(labelFont.italic());
    EXPECT_TRUE(QFontInfo(labelFont).exactMatch()) << QFontInfo(labelFont).family().toStdString();
    EXPECT_EQ(QtWidget(*form->Label1)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(QtWidget(*form->Edit1)->font().pixelSize(), 16);
    EXPECT_TRUE(QFontInfo(QtWidget(*form->Edit1)->font()).exactMatch());
}

// Raw bytes in the strings of a layout written by hand: well-formed UTF-8 (from a UTF-8 editor) is
// read as UTF-8, anything else as Windows-1250, the Slovak code page of old files.
TEST(FormBuild, EightBitStringsAreUtf8OrElseWindows1250)
{
    const struct {
        const char* name;
        std::string stored;
        std::string shown;
    } cases[] = {
        {"UTF-8", "S\xC4\x8D\xC3\xADtanie", "Sčítanie"},
        {"Windows-1250", "S\xE8\xEDtanie", "Sčítanie"},
        {"the Slovak letters in Windows-1250",
         "\xE1\xE4\xE8\xEF\xE9\xED\xE5\xBE\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E"
         "\xC1\xC4\xC8\xCF\xC9\xCD\xC5\xBC\xD2\xD3\xD4\xC0\x8A\x8D\xDA\xDD\x8E",
         "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ"},
        {"UTF-8 but for one byte is all Windows-1250", "\xC4\x8D\xE8", "ÄŤč"},
        {"ASCII", "Skontroluj", "Skontroluj"},
    };
    for (const auto& c : cases) {
        std::string layout = TestFormText();
        const std::string quoted = "'" + c.stored + "'";
        layout.replace(layout.find("'Sk'#250#353'ka okna'"), 21, quoted);
        layout.replace(layout.find("'Skontroluj'"), 12, quoted);
        layout.replace(layout.find("'Autori: '#268'. a '#381'.'"), 27, quoted);
        layout.replace(layout.find("    TabOrder = 2\n"), 17, "    TabOrder = 2\n    Text = " + quoted + "\n");
        const TFormBuild<TTestForm> build = BuildTestForm(layout);
        ASSERT_EQ(build.error, "") << c.name;
        EXPECT_EQ(build.form->Caption(), c.shown) << c.name;  // the window's title
        EXPECT_EQ(build.form->Button1->Caption(), c.shown) << c.name;
        EXPECT_EQ(build.form->Edit2->Text(), c.shown) << c.name;
        EXPECT_EQ(static_cast<QLabel*>(QtWidget(*build.form->Label1))->text().toStdString(), c.shown) << c.name;
    }
}

TEST(FormBuild, FieldsAndHandlersBindAndOnCreateRunsLast)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Edit3->Name(), "Edit3");
    EXPECT_EQ(form->Controls().size(), 7u);
    EXPECT_EQ(form->creations, 1);
    EXPECT_FALSE(form->visibleAtCreation);
    EXPECT_EQ(form->itemIndexAtCreation, 2);
    EXPECT_EQ(form->edit1TextAtCreation, "7");
    EXPECT_TRUE(form->radioClicks.empty()) << "the stored ItemIndex raised OnClick";

    ASSERT_TRUE(form->Button1->OnClick);
    form->Button1->OnClick(form->Button1);
    EXPECT_EQ(form->buttonClicks, std::vector<TObject*>{form->Button1});
}

// A label keeps the size its layout gives (120 x 20 in the fixture), which is not its text's; a
// caption or font set afterwards gives it its text's size.
TEST(FormBuild, LabelsKeepTheStoredSizeUntilTheirTextOrFontChanges)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    TLabel& label = *form->Label1;
    auto geometry = [&] { return QRect(label.Left(), label.Top(), label.Width(), label.Height()); };
    EXPECT_EQ(geometry(), QRect(160, 150, 120, 20));
    EXPECT_EQ(QtWidget(label)->geometry(), geometry());

    EXPECT_EQ(QFontInfo(QtWidget(label)->font()).family().toStdString(), "Liberation Serif");
    label.SetCaption(label.Caption() + " a iní");
    const int textHeight = LineHeight(SerifItalicFile, 11);
    const QRect fitted(160, 150, QFontMetrics(QtWidget(label)->font()).horizontalAdvance(QString::fromStdString(label.Caption())),
                       textHeight);
    EXPECT_EQ(geometry(), fitted);
    EXPECT_EQ(QtWidget(label)->geometry(), fitted);

    TFont larger = label.Font();
    larger.Height = -20;
    label.SetFont(larger);
    EXPECT_GT(label.Width(), fitted.width());
    EXPECT_GT(label.Height(), fitted.height());

    label.SetBounds(10, 20, 30, 40);  // a size given in code is kept too
    EXPECT_EQ(geometry(), QRect(10, 20, 30, 40));
}

// Scaled to a denser screen, a label's stored size grows like every control's, not to its text.
TEST(FormBuild, LabelsScaleWithTheForm)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->ScaleToScreen(144);
    const int textHeight = form->TextHeight();
    ASSERT_NE(textHeight, 13);
    EXPECT_EQ(QRect(form->Label1->Left(), form->Label1->Top(), form->Label1->Width(), form->Label1->Height()),
              QRect(MulDiv(160, textHeight, 13), MulDiv(150, textHeight, 13), MulDiv(120, textHeight, 13), MulDiv(20, textHeight, 13)));
}

// A label the layout gives no size shows its whole text.
TEST(FormBuild, ALabelWithoutAStoredSizeTakesItsTextsSize)
{
    std::string layout = TestFormText();
    for (const char* line : {"    Width = 120\n", "    Height = 20\n"}) {
        const std::size_t at = layout.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        layout.erase(at, std::string(line).size());
    }
    TFormBuild<TTestForm> build = BuildTestForm(layout);
    ASSERT_EQ(build.error, "");
    const TLabel& label = *build.form->Label1;
    EXPECT_EQ(label.Width(), QFontMetrics(QtWidget(label)->font()).horizontalAdvance(QString::fromStdString(label.Caption())));
    EXPECT_GT(label.Height(), 0);
}

TEST(FormBuild, RadioItemsStandOneUnderTheOther)
{
    // The program's base selector: nine items in a group of 121 x 321.
    std::string layout = TestFormText();
    layout.replace(layout.find("Height = 161"), 12, "Height = 321");
    layout.replace(layout.find("#353'tyri')"), 11, "#353'tyri'\n'p'\n'q'\n's'\n't'\n'u')");
    TFormBuild<TTestForm> build = BuildTestForm(layout);
    ASSERT_EQ(build.error, "");
    const TRadioGroup& group = *build.form->RadioGroup1;
    ASSERT_EQ(group.Items().size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(QtRadioItem(group, i)->geometry(), QRect(8, 17 + 33 * i, 111, 33)) << "item " << i;

    // The rule, not the numbers: four items share the default group's height.
    std::unique_ptr<TTestForm> form = TestForm();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QtRadioItem(*form->RadioGroup1, i)->geometry(), QRect(8, 17 + 35 * i, 111, 35)) << "item " << i;
}

TEST(FormBuild, PictureIsDrawnUnscaledAndClipped)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    const TBitmap& picture = form->Image1->Picture();
    ASSERT_EQ(picture.Width, 5);
    ASSERT_EQ(picture.Height, 4);
    const QImage shown = QtWidget(*form->Image1)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(3, 2));  // the control's size cuts the picture off
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFFu, picture.Pixel(x, y)) << x << ", " << y;
    // Rows are stored bottom-up: red grows to the right, green downwards.
    EXPECT_EQ(picture.Pixel(0, 0), 0x0000C8u);
    EXPECT_EQ(picture.Pixel(4, 3), 0xC8B4C8u);
}

TEST(FormBuild, NothingIsScaledAtTheDensityOfTheLayout)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->ScaleToScreen(96);
    EXPECT_EQ(form->Font().Height, -11);
    EXPECT_EQ(form->Edit1->Font().Height, -16);
    EXPECT_EQ(QtWidget(*form->Button1)->geometry(), QRect(160, 100, 153, 33));
    EXPECT_EQ(form->TextHeight(), 13);
}

TEST(FormBuild, ScalingToADenserScreen)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->ScaleToScreen(144);
    EXPECT_EQ(form->PixelsPerInch(), 144);
    EXPECT_EQ(form->Font().Height, -17);  // -11 x 144 / 96 = -16.5, rounded away from zero
    EXPECT_EQ(form->Edit2->Font().Height, -17);  // the form's font, followed
    EXPECT_EQ(QFontInfo(QtWidget(*form->Edit2)->font()).family().toStdString(), "Liberation Sans");
    const int textHeight = LineHeight(SansFile, 17);
    ASSERT_NE(textHeight, 13);
    EXPECT_EQ(form->TextHeight(), textHeight);
    // Positions, sizes and own fonts grow by the ratio of the text heights.
    auto scaled = [&](int value) { return static_cast<int>(std::lround(value * textHeight / 13.0)); };
    EXPECT_EQ(QtWidget(*form->Button1)->geometry(), QRect(scaled(160), scaled(100), scaled(153), scaled(33)));
    EXPECT_EQ(QtWidget(*form->Edit1)->geometry(), QRect(scaled(160), scaled(40), scaled(33), scaled(28)));
    EXPECT_EQ(form->Edit1->Font().Height, -scaled(16));
    EXPECT_EQ(form->Label1->Font().Height, -scaled(11));
    EXPECT_EQ(form->Label1->Left(), scaled(160));
}

TEST(FormBuild, ADensityThatKeepsTheTextHeightMovesNoControl)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->ScaleToScreen(100);  // -11 x 100 / 96 rounds back to -11
    EXPECT_EQ(form->Font().Height, -11);
    EXPECT_EQ(form->PixelsPerInch(), 100);
    EXPECT_EQ(QtWidget(*form->Button1)->geometry(), QRect(160, 100, 153, 33));
    EXPECT_EQ(form->Edit1->Font().Height, -16);
}

// A control given the font it already shows keeps it, but no longer follows the form's.
TEST(FormBuild, SettingTheFontAlreadyShownStillEndsParentFont)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Edit2->ParentFont());
    ASSERT_TRUE(form->Edit3->ParentFont());
    const TFont formFont = form->Font();
    form->Edit2->SetFont(formFont);
    EXPECT_FALSE(form->Edit2->ParentFont());

    TFont larger = formFont;
    larger.Height = -20;
    form->SetFont(larger);
    EXPECT_EQ(form->Edit2->Font(), formFont);
    EXPECT_EQ(QtWidget(*form->Edit2)->font().pixelSize(), 11);
    EXPECT_EQ(form->Edit3->Font(), larger);
    EXPECT_EQ(QtWidget(*form->Edit3)->font().pixelSize(), 20);

    form->Edit2->SetParentFont(true);
    EXPECT_EQ(QtWidget(*form->Edit2)->font().pixelSize(), 20);
}

TEST(FormBuild, APositiveFontHeightIsTheHeightOfTheLine)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    for (int height : {14, 20, 29}) {
        TFont font = form->Label1->Font();
        font.Height = height;
        form->Label1->SetFont(font);
        const int line = LineHeight(SerifItalicFile, QtWidget(*form->Label1)->font().pixelSize());
        EXPECT_NEAR(line, height, 1) << height;
        EXPECT_EQ(form->Label1->Height(), line) << height;
    }
}
