// The density rule over the backend without a toolkit, whose "0" is 2 pixels taller than the
// font's height (13 at -11, 19 at -17): a layout whose values, scaled to the screen, would leave
// the ranges the layout's own values are checked against is refused in one line, and a screen
// beyond the densities screens have is taken at the nearest one, with a note, and the toolkit
// told to follow that one.
#include "vcl/tests/FakeBackend.h"
#include "vcl/tests/Layouts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The notes the layer writes while it lives, caught where they would go to standard error.
class NotesCaught {
public:
    NotesCaught() : previous_(SetNoteSink([](const std::string& note) { Caught() += note; })) { Caught().clear(); }
    ~NotesCaught() { SetNoteSink(previous_); }
    std::string Text() const { return Caught(); }

private:
    static std::string& Caught()
    {
        static std::string notes;
        return notes;
    }
    TNoteSink previous_;
};

class Density : public testing::Test {
protected:
    void TearDown() override
    {
        FakeScreenPixelsPerInch = 96;
        FakeToolkitPixelsPerInch = 0;
    }

    // TestForm.dfm with the first `from` replaced by `to`.
    static std::string With(const std::string& from, const std::string& to)
    {
        std::string layout = TestFormText();
        const std::size_t at = layout.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? layout : layout.replace(at, from.size(), to);
    }
};

TEST_F(Density, ALayoutScaledOutOfItsRangesIsRefused)
{
    const struct {
        std::string layout;
        int screen;
        std::string error;
    } cases[] = {
        // Densities no screen has, and windows larger than any screen, as the layout gives them.
        {With("PixelsPerInch = 96", "PixelsPerInch = 1"), 96, "TestForm1.PixelsPerInch: 1 is out of range 48..480"},
        {With("PixelsPerInch = 96", "PixelsPerInch = 47"), 96, "TestForm1.PixelsPerInch: 47 is out of range 48..480"},
        {With("PixelsPerInch = 96", "PixelsPerInch = 481"), 96, "TestForm1.PixelsPerInch: 481 is out of range 48..480"},
        {With("  Width = 400\n", "  Width = 32767\n"), 96, "TestForm1.Width: 32767 is out of range 0..8192"},
        {With("  Height = 300\n", "  ClientHeight = 8193\n"), 96, "TestForm1.ClientHeight: 8193 is out of range 0..8192"},
        // Values in range where they are stored, out of it once scaled from 96 to 144 (text
        // height 13 to 19).
        {With("Font.Height = -11", "Font.Height = -700"), 144,
         "TestForm1.Font.Height: -1050 at 144 pixels per inch is out of range -1000..1000"},
        {With("    Width = 153\n", "    Width = 32767\n"), 144,
         "TestForm1.Button1.Width: 47890 at 144 pixels per inch is out of range 0..32767"},
        {With("    Left = 200\n", "    Left = -32768\n"), 144,
         "TestForm1.Edit2.Left: -47892 at 144 pixels per inch is out of range -32768..32767"},
        {With("Font.Height = -16", "Font.Height = -1000"), 144,
         "TestForm1.Edit1.Font.Height: -1462 at 144 pixels per inch is out of range -1000..1000"},
        {With("  Width = 400\n", "  Width = 8000\n"), 144,
         "TestForm1.ClientWidth: 11681 at 144 pixels per inch is out of range 0..8192"},
        {With("    Width = 153\n", "    Width = 22420\n"), 144,
         "TestForm1.Button1.Width: 32768 at 144 pixels per inch is out of range 0..32767"},
        {With("  Height = 300\n", "  ClientHeight = 5606\n"), 144,
         "TestForm1.ClientHeight: 8193 at 144 pixels per inch is out of range 0..8192"},
    };
    for (const auto& c : cases) {
        FakeScreenPixelsPerInch = c.screen;
        const TFormBuild<TTestForm> build = BuildTestForm(c.layout);
        EXPECT_FALSE(build.form) << c.error;
        EXPECT_EQ(build.error, c.error);
    }
}

// The same values one step inside their ranges are built and scaled, so the cases above are
// refused for the value they name.
TEST_F(Density, ValuesAtTheEdgesOfTheRangesAreScaled)
{
    FakeScreenPixelsPerInch = 480;
    TFormBuild<TTestForm> build = BuildTestForm(With("PixelsPerInch = 96", "PixelsPerInch = 48"));
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.form->PixelsPerInch(), 480);
    EXPECT_EQ(build.form->Font().Height, -110);  // ten times -11
    EXPECT_EQ(build.form->TextHeight(), 112);
    EXPECT_EQ(build.form->ClientWidth(), MulDiv(392, 112, 13));

    FakeScreenPixelsPerInch = 144;
    build = BuildTestForm(With("    Width = 153\n", "    Width = 22419\n"));
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.form->Button1->Width(), 32766);
    build = BuildTestForm(With("  Height = 300\n", "  ClientHeight = 5605\n"));  // 8192 x 13 / 19
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.form->ClientHeight(), 8192);
}

TEST_F(Density, ARefusedScalingChangesNothing)
{
    TFormBuild<TTestForm> build = BuildTestForm(With("    Width = 153\n", "    Width = 32767\n"));
    ASSERT_EQ(build.error, "");
    TTestForm& form = *build.form;
    form.ScaleToScreen(144);
    EXPECT_EQ(form.LayoutRefusal(), "Button1.Width: 47890 at 144 pixels per inch is out of range 0..32767");
    EXPECT_EQ(form.PixelsPerInch(), 96);
    EXPECT_EQ(form.Font().Height, -11);
    EXPECT_EQ(form.Edit2->Font().Height, -11);
    EXPECT_EQ(form.Button1->Width(), 32767);
    EXPECT_EQ(form.Edit2->Left(), 200);
    EXPECT_EQ(form.ClientWidth(), 392);
}

TEST_F(Density, AScreenBeyondTheDensitiesScreensHaveIsTakenAtTheNearestWithANoteAndTheToolkitFollows)
{
    const struct {
        int reported;
        int taken;
        int fontHeight;
    } cases[] = {
        {100000, 480, -55},
        {481, 480, -55},
        {0, 48, -6},  // -5.5, away from zero
        {-96, 48, -6},
    };
    for (const auto& c : cases) {
        FakeScreenPixelsPerInch = c.reported;
        const NotesCaught notes;
        const TFormBuild<TTestForm> build = BuildTestForm(TestFormText());
        const std::string note = notes.Text();
        ASSERT_EQ(build.error, "") << c.reported;
        EXPECT_EQ(build.form->PixelsPerInch(), c.taken);
        EXPECT_EQ(build.form->Font().Height, c.fontHeight);
        EXPECT_EQ(FakeToolkitPixelsPerInch, c.taken);
        EXPECT_EQ(note, "The screen's density of " + std::to_string(c.reported) +
                            " pixels per inch is beyond what screens have; the window is laid out for " +
                            std::to_string(c.taken) + ".\n");
    }
    FakeScreenPixelsPerInch = 480;  // the edge itself is taken as it is, without a note
    FakeToolkitPixelsPerInch = 0;
    const NotesCaught notes;
    const TFormBuild<TTestForm> build = BuildTestForm(TestFormText());
    EXPECT_EQ(notes.Text(), "");
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.form->PixelsPerInch(), 480);
    EXPECT_EQ(FakeToolkitPixelsPerInch, 0);
}

}  // namespace
