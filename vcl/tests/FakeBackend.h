// A backend without a toolkit: its peers keep what the controls and forms ask them to show and
// let a test report events as a toolkit would. With it the component layer's rules run where
// there is no Qt, as a second backend will run them.
#pragma once

#include "vcl/Backend.h"

#include <optional>
#include <string>
#include <vector>

struct FakeControl : TControlPeer {
    FakeControl(TControlKind ofKind, TControlEvents& reportTo) : kind(ofKind), events(reportTo) {}
    ~FakeControl() override;

    void SetName(const std::string& newName) override { name = newName; }
    void SetParent(TFormPeer*) override {}
    void SetBounds(int, int, int, int) override {}
    void SetFont(const TFont&) override {}
    void SetAccessibleName(const std::string&) override {}
    void SetText(const std::string& newText) override { text = newText; }
    std::string Text() const override { return text; }
    void SetReadOnly(bool) override {}
    void SetNumericInput(bool numeric) override { numericInput = numeric; }
    void SelectAll() override { ++selectAlls; }
    void SetPicture(const TBitmap&) override {}
    void SetItems(const std::vector<std::string>& newItems) override { items = newItems; }
    void SetItemBounds(int, int, int, int, int) override {}
    void ShowSelection(int newSelected, int) override { selected = newSelected; }
    bool Focused() const override;
    void SetFocus(int item) override;

    TControlKind kind;
    TControlEvents& events;
    std::string name;
    std::string text;
    std::vector<std::string> items;
    bool numericInput = false;
    int selected = -1;
    int focusedItem = -1;  // the item that has the focus while the control has it
    int selectAlls = 0;
};

struct FakeForm : TFormPeer {
    explicit FakeForm(TFormEvents& reportTo) : events(reportTo) {}

    void SetName(const std::string& newName) override { name = newName; }
    int Left() const override { return 0; }
    int Top() const override { return 0; }
    void Move(int, int) override {}
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    void ResizeClient(int newWidth, int newHeight) override { width = newWidth, height = newHeight; }
    std::optional<TFrameExtents> Frame() const override { return frame; }
    void SetExtent(int, int) override {}
    void SetCaption(const std::string& newCaption) override { caption = newCaption; }
    std::string Caption() const override { return caption; }
    void SetColor(TColor) override {}
    void SetFont(const TFont&) override {}
    bool HasFocus() const override;
    void ShowFocusCue() override { ++focusCues; }
    void Show() override;
    void Close() override { events.Closed(); }
    bool Visible() const override { return shown; }

    TFormEvents& events;
    std::string name;
    std::string caption;
    int width = 0;
    int height = 0;
    std::optional<TFrameExtents> frame;  // none known until a test sets one
    int focusCues = 0;
    bool shown = false;
};

// The control with the focus, or nullptr.
extern FakeControl* FakeFocus;

// The density the screen reports, 96 unless a test sets another, and the one the layer last
// told the toolkit to follow (0: none).
extern int FakeScreenPixelsPerInch;
extern int FakeToolkitPixelsPerInch;

inline FakeControl& FakeOf(const TControlPeer& peer)
{
    return const_cast<FakeControl&>(static_cast<const FakeControl&>(peer));
}
inline FakeForm& FakeOf(const TFormPeer& peer)
{
    return const_cast<FakeForm&>(static_cast<const FakeForm&>(peer));
}
