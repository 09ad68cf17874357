// The radio group: its items' places, the selection, and the keys that move it.
#include "vcl/Controls.h"

#include "vcl/Form.h"

TRadioGroup::TRadioGroup(TComponent* Owner) : TWinControl(Owner, TControlKind::RadioGroup) {}

std::string TRadioGroup::Caption() const
{
    return caption_;
}

void TRadioGroup::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Peer().SetText(caption);
}

void TRadioGroup::SetItems(std::vector<std::string> items)
{
    items_ = std::move(items);
    if (itemIndex_ >= static_cast<int>(items_.size()))
        itemIndex_ = -1;
    RebuildItems();
}

bool TRadioGroup::SetItemIndex(int itemIndex)
{
    if (Loading()) {
        storedItemIndex_ = itemIndex;  // the items may come later
        return true;
    }
    if (itemIndex < -1 || itemIndex >= static_cast<int>(items_.size()))
        return false;
    const bool changed = itemIndex != itemIndex_;
    itemIndex_ = itemIndex;
    ShowSelection();
    if (changed && OnClick)
        OnClick(this);
    return true;
}

// The program reads the selected item as a choice, so a group from a layout must have one.
TLoadResult TRadioGroup::CheckStoredItemIndex() const
{
    const std::string count = " (" + std::to_string(items_.size()) + " items)";
    if (!storedItemIndex_)
        return TLoadResult("no item selected" + count);
    if (*storedItemIndex_ < 0 || *storedItemIndex_ >= static_cast<int>(items_.size()))
        return TLoadResult(std::to_string(*storedItemIndex_) + " is not an item index" + count);
    return {};
}

void TRadioGroup::Loaded()
{
    TWinControl::Loaded();
    if (storedItemIndex_ && *storedItemIndex_ >= -1 && *storedItemIndex_ < static_cast<int>(items_.size())) {
        itemIndex_ = *storedItemIndex_;
        ShowSelection();
    }
    storedItemIndex_.reset();
}

void TRadioGroup::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    PlaceItems();
}

void TRadioGroup::FontChanged()
{
    PlaceItems();  // the items start below the caption's line
}

void TRadioGroup::RebuildItems()
{
    Peer().SetItems(items_);
    PlaceItems();
    ShowSelection();
}

void TRadioGroup::PlaceItems()
{
    if (items_.empty())
        return;
    const int captionHeight = backend::TextHeight(Font());
    const int count = static_cast<int>(items_.size());
    for (int i = 0; i < count; ++i) {
        const TItemBounds item = ItemBounds(Width(), Height(), captionHeight, count, i);
        Peer().SetItemBounds(i, item.left, item.top, item.width, item.height);
    }
}

// Checks the selected item and makes it the group's one tab stop (the first item when none is
// selected).
void TRadioGroup::ShowSelection()
{
    Peer().ShowSelection(itemIndex_, itemIndex_ >= 0 ? itemIndex_ : 0);
}

// Any way of checking an item counts: a click, Space, or an assistive tool's toggle action.
void TRadioGroup::ItemChecked(int item)
{
    SetItemIndex(item);
}

// Down or Right selects the next item, Up or Left the previous one, wrapping at the ends; the
// focus goes with the selection.
bool TRadioGroup::TakeKey(TKey key, int item)
{
    int step = 0;
    if (key == TKey::Down || key == TKey::Right)
        step = 1;
    else if (key == TKey::Up || key == TKey::Left)
        step = -1;
    const int count = static_cast<int>(items_.size());
    if (step == 0 || item < 0 || count == 0)
        return false;
    const int next = (item + step + count) % count;
    Peer().SetFocus(next);
    SetItemIndex(next);
    return true;
}

// Space checks the focused item, as the toolkit's own radio item does, and comes back as a check.
bool TRadioGroup::UsesNatively(TKey key) const
{
    return key == TKey::Other || key == TKey::Space;
}
