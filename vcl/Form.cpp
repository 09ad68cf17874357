// Forms: the window's frame and client area, the tab order, the focus cue and the density
// scaling; the form's peer shows them.
#include "vcl/Form.h"
#include "vcl/Limits.h"

#include "vcl/Application.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

TForm::TForm(TComponent* Owner) : TComponent(Owner), peer_(backend::NewForm(*this))
{
    SetColor(color_);
    peer_->SetFont(font_);
}

TForm::~TForm()
{
    DestroyComponents();  // the controls' peers go before the window that holds them
    for (TControl* control : controls_)
        control->parent_ = nullptr;  // controls owned elsewhere outlive their window
}

int TForm::Left() const
{
    return peer_->Left();
}

int TForm::Top() const
{
    return peer_->Top();
}

// A layout's outer sizes are read with the frame it was made with, whatever frame is known.
TFrameExtents TForm::Frame() const
{
    return Loading() ? AssumedFrame : peer_->Frame().value_or(AssumedFrame);
}

int TForm::Width() const
{
    const TFrameExtents frame = Frame();
    return ClientWidth() + frame.left + frame.right;
}

int TForm::Height() const
{
    const TFrameExtents frame = Frame();
    return ClientHeight() + frame.top + frame.bottom;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    const TFrameExtents frame = Frame();
    peer_->Move(left, top);  // a window's position is that of its frame
    peer_->ResizeClient(std::max(0, width - frame.left - frame.right), std::max(0, height - frame.top - frame.bottom));
}

int TForm::ClientWidth() const
{
    return peer_->ClientWidth();
}

int TForm::ClientHeight() const
{
    return peer_->ClientHeight();
}

void TForm::SetClientWidth(int width)
{
    peer_->ResizeClient(width, ClientHeight());
}

void TForm::SetClientHeight(int height)
{
    peer_->ResizeClient(ClientWidth(), height);
}

void TForm::SetName(std::string name)
{
    peer_->SetName(name);
    TComponent::SetName(std::move(name));
}

std::string TForm::Caption() const
{
    return peer_->Caption();
}

void TForm::SetCaption(const std::string& caption)
{
    peer_->SetCaption(caption);
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    peer_->SetColor(color);
}

void TForm::SetFont(const TFont& font)
{
    if (font == font_)
        return;  // the window and the controls that follow it show it already
    font_ = font;
    peer_->SetFont(font);
    for (TControl* control : controls_)
        if (control->ParentFont())
            control->TakeParentFont();
}

static bool InRange(int value, const streaming::IntRange& range)
{
    return value >= range.lowest && value <= range.highest;
}

// "Edit1.Width: 47890 at 144 pixels per inch is out of range 0..32767", or "" when in range.
static std::string ScaledOutOfRange(const std::string& path, int value, const streaming::IntRange& range, int density)
{
    if (InRange(value, range))
        return {};
    return path + ": " + std::to_string(value) + " at " + std::to_string(density) + " pixels per inch is out of range " +
           std::to_string(range.lowest) + ".." + std::to_string(range.highest);
}

// The first value that scaling the form's controls and client area by multiplier / divisor
// would put out of its range, or "".
static std::string ScalingFault(const TForm& form, int multiplier, int divisor, int density)
{
    auto scaled = [&](int value) { return MulDiv(value, multiplier, divisor); };
    for (const TControl* control : form.Controls()) {
        const std::string& name = control->Name();
        const std::string faults[] = {
            ScaledOutOfRange(name + ".Left", scaled(control->Left()), limits::Position, density),
            ScaledOutOfRange(name + ".Top", scaled(control->Top()), limits::Position, density),
            ScaledOutOfRange(name + ".Width", scaled(control->Width()), limits::Size, density),
            ScaledOutOfRange(name + ".Height", scaled(control->Height()), limits::Size, density),
            control->ParentFont() ? std::string()
                                  : ScaledOutOfRange(name + ".Font.Height", scaled(control->Font().Height), limits::FontHeight, density),
        };
        for (const std::string& fault : faults)
            if (!fault.empty())
                return fault;
    }
    if (std::string fault = ScaledOutOfRange("ClientWidth", scaled(form.ClientWidth()), limits::WindowSize, density); !fault.empty())
        return fault;
    return ScaledOutOfRange("ClientHeight", scaled(form.ClientHeight()), limits::WindowSize, density);
}

static TNoteSink noteSink = nullptr;

TNoteSink SetNoteSink(TNoteSink sink)
{
    return std::exchange(noteSink, sink);
}

static void Note(const std::string& note)
{
    if (noteSink)
        noteSink(note);
    else
        std::fputs(note.c_str(), stderr);
}

// The screen's density as the layer takes it: the one the backend reports or, beyond those
// screens have, the nearest they have, with a note; the toolkit then follows that one too.
static int ScreenDensity()
{
    const int reported = backend::ScreenPixelsPerInch();
    const int density = std::clamp(reported, limits::Density.lowest, limits::Density.highest);
    if (density != reported) {
        Note("The screen's density of " + std::to_string(reported)
             + " pixels per inch is beyond what screens have; the window is laid out for " + std::to_string(density) + ".\n");
        backend::SetPixelsPerInch(density);
    }
    return density;
}

void TForm::ScaleToScreen(int screenPixelsPerInch)
{
    const int density = std::clamp(screenPixelsPerInch, limits::Density.lowest, limits::Density.highest);
    if (density == pixelsPerInch_ || pixelsPerInch_ <= 0)
        return;
    // Every scaled value is checked before any is shown, so that a refused layout changes nothing.
    TFont font = font_;
    font.Height = MulDiv(font.Height, density, pixelsPerInch_);
    if (std::string fault = ScaledOutOfRange("Font.Height", font.Height, limits::FontHeight, density); !fault.empty())
        return RefuseLayout(std::move(fault));
    const int textHeight = backend::TextHeight(font);
    const bool controlsScale = textHeight != textHeight_ && textHeight_ > 0;
    if (controlsScale)
        if (std::string fault = ScalingFault(*this, textHeight, textHeight_, density); !fault.empty())
            return RefuseLayout(std::move(fault));
    // The layout is adapted as it is read: labels keep its sizes, scaled, not their text's.
    const bool loading = Loading();
    SetLoading(true);
    SetFont(font);
    if (controlsScale) {
        for (TControl* control : controls_)
            control->ScaleBy(textHeight, textHeight_);
        // The client area grows with the controls, so that they fit as they did.
        peer_->ResizeClient(MulDiv(ClientWidth(), textHeight, textHeight_),
                            MulDiv(ClientHeight(), textHeight, textHeight_));
    }
    textHeight_ = textHeight;
    pixelsPerInch_ = density;
    SetLoading(loading);
}

void TForm::Show()
{
    peer_->Show();
}

void TForm::Close()
{
    peer_->Close();
}

bool TForm::Visible() const
{
    return peer_->Visible();
}

void TForm::Loaded()
{
    UpdateExtent();
    ScaleToScreen(ScreenDensity());
}

void TForm::AddControl(TControl* control)
{
    controls_.push_back(control);
    UpdateExtent();
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
    UpdateExtent();
}

// By TabOrder, in creation order among equal values.
std::vector<TWinControl*> TForm::TabChain() const
{
    std::vector<TWinControl*> ordered;
    for (TControl* control : controls_)
        if (auto* focusable = dynamic_cast<TWinControl*>(control))
            ordered.push_back(focusable);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return ordered;
}

void TForm::UpdateExtent()
{
    int width = 0;
    int height = 0;
    for (const TControl* control : controls_) {
        width = std::max(width, control->Left() + control->Width());
        height = std::max(height, control->Top() + control->Height());
    }
    peer_->SetExtent(width, height);
}

// From the first key pressed in the window on, the focused control shows the focus cue.
void TForm::KeyPressedInWindow()
{
    if (focusCueShown_)
        return;
    focusCueShown_ = true;
    peer_->ShowFocusCue();
}

TKeyAnswer TForm::KeyNotTaken(TKey key)
{
    TWinControl* focused = nullptr;
    for (TWinControl* control : TabChain())
        if (control->Focused())
            focused = control;
    return KeyNotTakenBy(focused, key);
}

TKeyAnswer TForm::KeyNotTakenBy(TWinControl* focused, TKey key)
{
    const bool arrowsMoveFocus = focused && !focused->WantsArrows();
    switch (key) {
    case TKey::Tab: MoveFocus(focused, 1); break;
    case TKey::BackTab: MoveFocus(focused, -1); break;
    case TKey::Right:
    case TKey::Down:
        if (arrowsMoveFocus)
            MoveFocus(focused, 1);
        break;
    case TKey::Left:
    case TKey::Up:
        if (arrowsMoveFocus)
            MoveFocus(focused, -1);
        break;
    case TKey::Other: return TKeyAnswer::Toolkit;
    default: break;  // ends here: it neither scrolls the form nor reaches the window
    }
    return TKeyAnswer::Done;
}

// From no control, a step forward lands on the first tab stop and one back on the last. A control
// that takes no focus now (a group without items) is passed over.
void TForm::MoveFocus(const TWinControl* focused, int step)
{
    const std::vector<TWinControl*> chain = TabChain();
    const int count = static_cast<int>(chain.size());
    const auto found = std::find(chain.begin(), chain.end(), focused);
    const int from = found != chain.end() ? static_cast<int>(found - chain.begin()) : (step > 0 ? -1 : count);
    for (int i = 1; i <= count; ++i) {
        TWinControl* next = chain[static_cast<std::size_t>(((from + i * step) % count + count) % count)];
        if (next == focused)
            return;
        next->SetFocus();
        if (next->Focused()) {
            next->EnteredByKeyboard();
            return;
        }
    }
}

// The first time the window shows, the focus goes to the first tab stop, unless the program has
// put it somewhere already.
void TForm::FirstShown()
{
    if (peer_->HasFocus())
        return;
    for (TWinControl* control : TabChain()) {
        control->SetFocus();  // a group without items takes none
        if (peer_->HasFocus())
            return;
    }
}

void TForm::Closed()
{
    if (Application->MainForm() == this)
        backend::Quit();
}
