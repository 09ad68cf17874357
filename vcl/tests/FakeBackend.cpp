// The toolkit-free backend's peers and functions.
#include "vcl/tests/FakeBackend.h"

#include <algorithm>
#include <memory>

FakeControl* FakeFocus = nullptr;
int FakeScreenPixelsPerInch = 96;
int FakeToolkitPixelsPerInch = 0;

FakeControl::~FakeControl()
{
    if (FakeFocus == this)
        FakeFocus = nullptr;
}

bool FakeControl::Focused() const
{
    return FakeFocus == this;
}

void FakeControl::SetFocus(int item)
{
    if (kind == TControlKind::RadioGroup && items.empty())
        return;  // a group without items takes no focus
    FakeFocus = this;
    focusedItem = item >= 0 ? item : (kind == TControlKind::RadioGroup ? std::max(selected, 0) : -1);
}

bool FakeForm::HasFocus() const
{
    return FakeFocus != nullptr;
}

void FakeForm::Show()
{
    if (!shown)
        events.FirstShown();
    shown = true;
}

namespace backend {

void Start() {}

std::unique_ptr<TControlPeer> NewControl(TControlKind kind, TControlEvents& events)
{
    return std::make_unique<FakeControl>(kind, events);
}

std::unique_ptr<TFormPeer> NewForm(TFormEvents& events)
{
    return std::make_unique<FakeForm>(events);
}

int ScreenPixelsPerInch()
{
    return FakeScreenPixelsPerInch;
}

void SetPixelsPerInch(int pixelsPerInch)
{
    FakeToolkitPixelsPerInch = pixelsPerInch;
}

// A face whose line is 1.25 times its size; a face the fake does not know has no measure.
double LineHeightAt100(const std::string& face)
{
    return face == "Unknown" ? 0 : 125;
}

// Every character 6 pixels wide, "0" 13 pixels high in the default font.
int TextWidth(const TFont&, const std::string& text)
{
    return 6 * static_cast<int>(text.size());
}

int TextHeight(const TFont& font)
{
    return font.Height < 0 ? 2 - font.Height : 13;
}

void Run() {}
void Quit() {}
void ShowFatalError(const std::string&, const std::string&) {}

}  // namespace backend
