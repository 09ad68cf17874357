// The Qt backend's peers: a widget for each control, a window with a scrolled canvas for each
// form. Tests reach the widgets through vcl/tests/QtAccess.h.
#pragma once

#include "vcl/Backend.h"
#include "vcl/qt/Widgets.h"

#include <QPointer>
#include <QScrollArea>

namespace vcl_qt {

class ControlPeer : public TControlPeer {
public:
    ControlPeer(TControlKind kind, TControlEvents& events);
    ~ControlPeer() override;

    QWidget* Widget() const { return widget_; }  // a radio group's is its frame
    RadioItem* Item(int index) const;

    void SetName(const std::string& name) override;
    void SetParent(TFormPeer* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetFont(const TFont& font) override;
    void SetAccessibleName(const std::string& name) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetReadOnly(bool readOnly) override;
    void SetNumericInput(bool numeric) override;
    void SelectAll() override;
    void SetPicture(const TBitmap& picture) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemBounds(int item, int left, int top, int width, int height) override;
    void ShowSelection(int selected, int tabStop) override;
    bool Focused() const override;
    void SetFocus(int item) override;

    // The widgets that take the focus for the control: a radio group's items, or the widget.
    std::vector<QWidget*> FocusWidgets() const;

private:
    TControlKind kind_;
    TControlEvents& events_;
    QPointer<QWidget> widget_;
    bool showingSelection_ = false;  // the items' checks are being set to match the selection
};

class FormPeer : public TFormPeer {
public:
    explicit FormPeer(TFormEvents& events);
    ~FormPeer() override;

    FormWindow* Window() const { return window_; }
    QScrollArea* ScrollArea() const { return scrollArea_; }
    Canvas* CanvasWidget() const { return canvas_; }

    void SetName(const std::string& name) override;
    int Left() const override;
    int Top() const override;
    void Move(int left, int top) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void ResizeClient(int width, int height) override;
    std::optional<TFrameExtents> Frame() const override;
    void SetExtent(int width, int height) override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    bool HasFocus() const override;
    void ShowFocusCue() override;
    void Show() override;
    void Close() override;
    bool Visible() const override;

private:
    QPointer<FormWindow> window_;
    QScrollArea* scrollArea_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace vcl_qt
