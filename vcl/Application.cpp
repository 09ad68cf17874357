// The application object: the toolkit, the forms built from their resources, the event loop.
#include "vcl/Application.h"

#include "vcl/FormReader.h"
#include "vcl/Notes.h"

#include "rtl/Text.h"
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"

#include <cstdlib>

// Never destroyed: its forms live to the end of the process, after which nothing may run.
TApplication* const Application = new TApplication;

void TApplication::Initialize()
{
    backend::Start();
}

[[noreturn]] static void ReportLoadErrorAndExit(const std::string& message)
{
    layer::WriteNote(message);
    // A program started from a launcher has nobody reading stderr.
    backend::ShowFatalError(TApplication::CannotCreateWindow, message);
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
        return TLoadResult(streaming::ErrorLine(resourceName, layout.error()));
    return LoadForm(form, published, layout.value());
}

[[noreturn]] void layer::CannotOpenWindow(const std::string& tried)
{
    layer::WriteNote("Cannot open a window: " + tried);
    // Called while the toolkit is half started, whose teardown would not survive exit().
    std::_Exit(EXIT_FAILURE);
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
        backend::Run();
    }
    mainForm_ = nullptr;
    DestroyComponents();
}
