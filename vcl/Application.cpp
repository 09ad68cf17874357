// The application object: the toolkit, the forms built from their resources, the event loop.
#include "vcl/Forms.h"

#include "rtl/Text.h"
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"
#include "vcl/detail/Native.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <iostream>

// Never destroyed: its forms live to the end of the process, after which nothing may run.
TApplication* const Application = new TApplication;

void TApplication::Initialize()
{
    vcl_detail::EnsureToolkit();
}

// Where there is a screen the message is shown there too: a program started from a launcher
// has nobody reading its standard error.
static void ShowOnScreen(const std::string& message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal")
        return;
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          QString::fromUtf8("Okno programu sa nedá vytvoriť.\n\n") + QString::fromStdString(message));
}

[[noreturn]] static void ReportLoadErrorAndExit(const std::string& message)
{
    std::cerr << message << '\n';
    ShowOnScreen(message);
    std::exit(EXIT_FAILURE);
}

// Builds the form from the resource named after its class in upper case.
static TLoadResult LoadFromResource(TForm& form, const TPublishedTable& published)
{
    const std::string resourceName = UpperCase(published.ClassName());
    const std::optional<std::string_view> stream = streaming::FindResource(resourceName);
    if (!stream)
        return TLoadResult(resourceName + ": no such form resource");
    const streaming::Result<streaming::Form> layout = streaming::ReadStream(*stream);
    if (!layout)
        return TLoadResult(resourceName + ": offset " + std::to_string(layout.error().offset) + ": " + layout.error().message);
    return LoadForm(form, published, layout.value());
}

void TApplication::BuildFromResource(TForm& form, const TPublishedTable& published)
{
    if (const TLoadResult loaded = LoadFromResource(form, published); !loaded)
        ReportLoadErrorAndExit(loaded.error());
    if (!mainForm_)
        mainForm_ = &form;
}

void TApplication::Run()
{
    Initialize();
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
    }
    mainForm_ = nullptr;
    DestroyComponents();
}
