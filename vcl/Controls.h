// The controls a form holds: edit boxes, push buttons, labels, pictures and radio groups.
// Each keeps the state the layout gives it and the rules of its behaviour, and shows itself
// through a peer of the toolkit's backend (vcl/Backend.h). Texts are UTF-8.
#pragma once

#include "vcl/Backend.h"
#include "vcl/Bitmap.h"
#include "vcl/Component.h"
#include "vcl/Graphics.h"
#include "vcl/LoadResult.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm;
template <class C>
class TProperties;

// number * numerator / denominator, rounded to the nearest integer, halves away from zero: how
// positions, sizes and font heights scale to another density.
int MulDiv(int number, int numerator, int denominator);

// A control placed on a form at a position in pixels from the top-left of the form's client
// area. It draws with its own font, or with its form's while ParentFont is set.
class TControl : public TComponent, protected TControlEvents {
public:
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);

    void SetName(std::string name) override;  // the peer knows the control by it too

    // The form the control is shown on; it keeps its place in the form's stacking order from
    // the moment it is placed, later controls above earlier ones.
    TForm* Parent() const { return parent_; }
    void SetParent(TForm* parent);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);  // also clears ParentFont
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    // Scales position, size and the control's own font by multiplier / divisor.
    void ScaleBy(int multiplier, int divisor);

    // The name that assistive technology reads for the control.
    void SetAccessibleName(const std::string& name);

    TControlPeer& Peer() const { return *peer_; }  // the toolkit side

    static const TProperties<TControl> Properties;  // Left, Top, Width, Height, Font, ParentFont

protected:
    TControl(TComponent* Owner, TControlKind kind);

    // What the peer reports. A control that takes no focus gets no keys; it ignores the rest
    // unless it says so.
    TKeyAnswer KeyPressed(TKey key, int item) override;
    void Clicked() override {}
    void ItemChecked(int item) override;
    bool TextChanging(std::u16string& text, int& cursor) override;
    // The insertion spliced into the text, then what TextChanging makes of it.
    std::optional<TTextEdit> Inserting(std::u16string_view text, int selectionStart, int selectionEnd,
                                       std::u16string_view inserted) final;
    void TextEdited() override {}

    // Called once the widget shows a new font, but not from the constructor: a control laid
    // out by its font adjusts, and lays itself out in its own constructor.
    virtual void FontChanged();

private:
    friend class TForm;
    void ShowFont();   // the widget takes font_
    void ApplyFont();  // ShowFont, then FontChanged
    void TakeParentFont();

    std::unique_ptr<TControlPeer> peer_;
    TForm* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TFont font_;
    bool parentFont_ = true;
};

// A control that can take the keyboard focus. Tab and Shift+Tab walk a form's focusable
// controls in TabOrder order (creation order among equal values), wrapping at both ends.
//
// A key pressed on the focused control goes, in this order, to the control's own rule
// (TakeKey), to what the toolkit's control does with it by itself (UsesNatively: typing, moving
// the cursor, a button's Space), and else to the form (TForm's keys).
class TWinControl : public TControl {
public:
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);

    bool Focused() const;
    void SetFocus();

    // Whether the control uses the arrow keys itself; on one that does not, they move the focus
    // as Tab and Shift+Tab do.
    virtual bool WantsArrows() const { return false; }

    static const TProperties<TWinControl> Properties;  // TabOrder

protected:
    using TControl::TControl;

    TKeyAnswer KeyPressed(TKey key, int item) override;
    // Does what the key does on the control: false when the control's own rule has none for it.
    virtual bool TakeKey(TKey key, int item);
    // Whether the toolkit's own control does what the key does (Other keys pass on as they are).
    virtual bool UsesNatively(TKey key) const { return key == TKey::Other; }
    // The focus came by Tab, Shift+Tab or an arrow.
    virtual void EnteredByKeyboard() {}

private:
    friend class TForm;
    int tabOrder_ = 0;
};

// A single-line edit box with a sunken border, its text at the left on a white ground. It has
// no length limit; of a text pasted or dropped into it, only what comes before the first line
// break is kept. A read-only box still takes the focus but refuses typing, and text written to
// it by assistive tools. Entering the box with the keyboard (Tab, Shift+Tab, an arrow on a
// button) selects its whole text; Enter and Escape do nothing in it, nor do Up, Down, Page Up
// and Page Down: the box takes the arrows, so they never move the focus. A box for numbers asks
// touch devices for their keyboard of digits, and still takes any text.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* Owner);

    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool NumericInput() const { return numericInput_; }
    void SetNumericInput(bool numeric);

    // The box's text just after an insertion that ends at the cursor, in UTF-16 code units as
    // toolkits count them: the box never holds a line break, so a first one is in what was just
    // inserted, and from it to the cursor is dropped. False when there is none.
    static bool KeepFirstLine(std::u16string& text, int& cursor);

    bool WantsArrows() const override { return true; }

    static const TProperties<TEdit> Properties;  // Text, ReadOnly

protected:
    bool UsesNatively(TKey key) const override;
    bool TextChanging(std::u16string& text, int& cursor) override;
    void TextEdited() override;
    void EnteredByKeyboard() override;

private:
    std::string programText_;  // what a read-only box keeps showing: the text last set in code
    bool readOnly_ = false;
    bool numericInput_ = false;
};

// A push button. OnClick is raised by a click and by Enter or Space while the button has the
// focus. It is never a default or cancel button: Enter or Escape elsewhere does not press it.
// It takes no arrows: Left and Up move the focus to the previous control, Right and Down to the
// next.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;

    static const TProperties<TButton> Properties;  // Caption, OnClick

protected:
    bool TakeKey(TKey key, int item) override;
    bool UsesNatively(TKey key) const override;
    void Clicked() override;
};

// A fixed text, drawn from the label's top-left corner and cut off at its edges. A label keeps
// the size its layout gives it, scaled with the form like every control; a new caption or font
// set once the layout is read makes it take its text's size. A layout that gives a label no size
// leaves it at its text's.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* Owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    void Loaded() override;

    static const TProperties<TLabel> Properties;  // Caption

protected:
    void FontChanged() override;

private:
    void FitToText();  // the label takes its text's size in its font

    std::string caption_;
};

// A picture drawn unscaled from the control's top-left corner and cut off at its edges.
class TImage : public TControl {
public:
    explicit TImage(TComponent* Owner);

    const TBitmap& Picture() const { return picture_; }
    void SetPicture(TBitmap picture);

    static const TProperties<TImage> Properties;  // Picture.Data

private:
    TBitmap picture_;
};

// A framed group of radio items under a caption, one item under the other. Only the selected
// item is a tab stop; Down or Right selects the next item and Up or Left the previous one,
// wrapping at the ends. OnClick is raised on every change of the selection, whatever made it:
// the mouse, the keyboard, an assistive tool's action or ItemIndex set in code; never by the
// layout's own ItemIndex while the form is being built, nor by selecting the selected item.
// A group built from a layout must select one of its items.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* Owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);  // keeps ItemIndex when it is still an item

    // The selected item, -1 for none. An index that is no item (outside -1..item count - 1)
    // changes nothing and gives false. While the group is being built from a layout, which may
    // store ItemIndex before the items, the index is kept and shown once the layout is read.
    int ItemIndex() const { return itemIndex_; }
    bool SetItemIndex(int itemIndex);

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;

    bool WantsArrows() const override { return true; }

    // An item's place inside its group, in pixels from the group's top-left corner.
    struct TItemBounds {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const TItemBounds&) const = default;
    };
    // Where item `item` of `count` stands in a group of this size whose caption's line is
    // captionHeight high. The items stand in one column inside the frame, 8 pixels from its left
    // edge and 10 pixels narrower than the group. The first starts 4 pixels below the caption's
    // line; they share the height from there to 4 pixels above the bottom edge equally.
    static constexpr TItemBounds ItemBounds(int groupWidth, int groupHeight, int captionHeight, int count, int item)
    {
        const int top = captionHeight + 4;
        const int height = count > 0 ? std::max(0, (groupHeight - top - 4) / count) : 0;
        return {8, top + item * height, std::max(0, groupWidth - 10), height};
    }

    TNotifyEvent OnClick;

    static const TProperties<TRadioGroup> Properties;  // Caption, Items.Strings, ItemIndex, OnClick

protected:
    void FontChanged() override;
    bool TakeKey(TKey key, int item) override;
    bool UsesNatively(TKey key) const override;
    void ItemChecked(int item) override;

private:
    // Whether the layout selected one of the items; checked once the group's layout is read.
    TLoadResult CheckStoredItemIndex() const;

    void RebuildItems();
    void PlaceItems();
    void ShowSelection();

    std::string caption_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::optional<int> storedItemIndex_;  // the layout's, until Loaded
};
