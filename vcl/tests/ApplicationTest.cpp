// The application object: forms created from their resources, the main form's run, and the
// program's exit when a form cannot be built.
#include "vcl/ProgramName.h"
#include "vcl/tests/QtAccess.h"
#include "vcl/tests/TestForm.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// A form whose resource holds a misspelt property (BrokenForm.dfm).
class TBrokenForm : public TForm {
public:
    TEdit* Edit1 = nullptr;
    explicit TBrokenForm(TComponent* Owner) : TForm(Owner) {}
    static const TPublished<TBrokenForm> Published;
};
const TPublished<TBrokenForm> TBrokenForm::Published{"TBrokenForm", {{"Edit1", &TBrokenForm::Edit1}}};

// A form class without a resource.
class TMissingForm : public TForm {
public:
    explicit TMissingForm(TComponent* Owner) : TForm(Owner) {}
    static const TPublished<TMissingForm> Published;
};
const TPublished<TMissingForm> TMissingForm::Published{"TMissingForm", {}};

// The tests' own desktop entry, and no name: the toolkit then knows the program by its file.
static const TProgramRegistration Registration({"", "io.github.scitanie_cisel.LayerTests"});

TEST(Application, TheToolkitSeesOnlyTheProgramsPathAndItsDesktopEntry)
{
    Application->Initialize();
    const QStringList arguments = QCoreApplication::arguments();
    ASSERT_EQ(arguments.size(), 1);  // gtest's own arguments are not passed on
    EXPECT_TRUE(arguments[0].endsWith("/vcl_tests")) << arguments[0].toStdString();
    EXPECT_EQ(QCoreApplication::applicationName(), "vcl_tests");
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), ProgramIdentity().DesktopEntryId);
    EXPECT_EQ(ProgramIdentity().DesktopEntryId, "io.github.scitanie_cisel.LayerTests");
}

TEST(Application, CreateFormBuildsFromTheResourceAndRunEndsWhenTheMainFormCloses)
{
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(first->creations, 1);
    EXPECT_EQ(first->Edit1->Text(), "7");
    EXPECT_EQ(Application->MainForm(), first);

    bool shownDuringRun = false;
    bool secondShown = true;
    QTimer::singleShot(0, QtWindow(*first), [&] {
        shownDuringRun = first->Visible();
        secondShown = second->Visible();
        first->Close();
    });
    Application->Run();
    EXPECT_TRUE(shownDuringRun);
    EXPECT_FALSE(secondShown);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);  // the forms went with the run
}

TEST(ApplicationDeathTest, AFormThatCannotBeBuiltEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TBrokenForm* form = nullptr;
            Application->CreateForm(form);
        },
        testing::ExitedWithCode(1), "(^|\n)BrokenForm1\\.Edit1\\.Widht: unknown property\n");
    EXPECT_EXIT(
        {
            TMissingForm* form = nullptr;
            Application->CreateForm(form);
        },
        testing::ExitedWithCode(1), "(^|\n)TMISSINGFORM: no such form resource\n");
}
