// Forms: top-level windows that hold controls at fixed places in a scrolled client area.
#pragma once

#include "vcl/Component.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <memory>
#include <string>
#include <vector>

// A top-level window that holds controls at fixed places in its client area. Resizing the
// window moves no control; when the client area is narrower or lower than the controls'
// extent, scroll bars appear and the content scrolls. Escape does not close it.
class TForm : public TComponent, private TFormEvents {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // The window's place on the screen and its outer size, frame included.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    // The client area: the outer size less the frame, the one the window system draws once it
    // is known. A layout's outer size, and any while the frame is not known, is taken with the
    // frame of 4 pixels at the sides and the bottom and 23 at the top (border and caption) that
    // layouts are made with.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    static constexpr TFrameExtents AssumedFrame{4, 23, 4, 4};  // the frame layouts are made with

    void SetName(std::string name) override;  // the peer knows the form by it too

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);  // controls with ParentFont follow

    // The density the layout was made for, and the height of "0" in the form's font there.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool oldCreateOrder) { oldCreateOrder_ = oldCreateOrder; }

    // Adapts the form to a screen of another density: the form's font is scaled by the ratio of
    // the densities and, when the height of "0" in it then differs from TextHeight, every
    // control's position, size and own font, and the client area, by the ratio of the new
    // height to TextHeight. Nothing changes at the density the form was made for. The screen's
    // density is the one the desktop sets (Xft.dpi on X11); the toolkit's own scaling is off.
    // A density beyond those screens have is taken as the nearest they have (with a note on
    // stderr where it is the screen's). When a scaled value would leave its range
    // (vcl/Limits.h), nothing changes and LayoutRefusal says which value.
    void ScaleToScreen(int screenPixelsPerInch);

    // The controls placed on the form, in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // The first time the window becomes active the focus is on the first tab stop; the focus
    // cue shows from the first key pressed in the window on.
    //
    // The form's keys, those that no focused control takes: Tab and Shift+Tab move the focus to
    // the next and the previous tab stop, wrapping at both ends (with no control focused, to the
    // first and the last); on a control that takes no arrows, Left and Up move it to the
    // previous tab stop and Right and Down to the next. The control the keyboard moves the focus
    // to knows it (an edit box then selects its text). Every other key the layer names ends at
    // the form, so that it neither scrolls it nor reaches the window; an Other key passes on.
    void Show();
    void Close();
    bool Visible() const;

    // Lays out the tab order and the scrolled extent, and adapts to the screen's density.
    void Loaded() override;

    // Why the form refused the layout it was built from, or "" (see RefuseLayout).
    const std::string& LayoutRefusal() const { return layoutRefusal_; }

    TNotifyEvent OnCreate;

    // Left, Top, Width, Height, ClientWidth, ClientHeight, Caption, Color, Font, PixelsPerInch,
    // TextHeight, OldCreateOrder, OnCreate
    static const TProperties<TForm> Properties;

    TFormPeer& Peer() const { return *peer_; }  // the toolkit side

protected:
    // Called from Loaded() by a form that cannot work with what its layout gave it, such as
    // "RadioGroup1.Items.Strings: more than 9 items": the form is then not built, and the reason
    // is reported like any other fault of the layout.
    void RefuseLayout(std::string reason) { layoutRefusal_ = std::move(reason); }

private:
    friend class TControl;
    friend class TWinControl;
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    void UpdateExtent();

    // The focusable controls in the order Tab walks them.
    std::vector<TWinControl*> TabChain() const;
    // A key that the focused control (nullptr: none) left to the form.
    TKeyAnswer KeyNotTakenBy(TWinControl* focused, TKey key);
    // Moves the focus by the keyboard step tab stops from the focused control.
    void MoveFocus(const TWinControl* focused, int step);

    void KeyPressedInWindow() override;
    TKeyAnswer KeyNotTaken(TKey key) override;
    void FirstShown() override;
    void Closed() override;

    TFrameExtents Frame() const;  // the window system's once known, else the assumed one

    std::unique_ptr<TFormPeer> peer_;
    bool focusCueShown_ = false;
    std::vector<TControl*> controls_;
    TColor color_ = clBtnFace;
    TFont font_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool oldCreateOrder_ = false;
    std::string layoutRefusal_;
};
