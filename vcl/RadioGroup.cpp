// The radio group: its items' places, the selection, and the keys that move it.
#include "vcl/Controls.h"

#include "vcl/detail/Native.h"

using namespace vcl_detail;

static RadioGroupWidget& GroupOf(const TControl& control)
{
    return static_cast<RadioGroupWidget&>(*control.GetNative().widget);
}

TRadioGroup::TRadioGroup(TComponent* Owner) : TWinControl(Owner, NewNative<RadioGroupWidget>()) {}

std::string TRadioGroup::Caption() const
{
    return ToUtf8(GroupOf(*this).caption);
}

void TRadioGroup::SetCaption(const std::string& caption)
{
    GroupOf(*this).caption = ToQString(caption);
    GroupOf(*this).update();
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
    RadioGroupWidget& group = GroupOf(*this);
    for (RadioItem* item : group.items)
        delete item;
    group.items.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* item = new RadioItem;
        item->setParent(&group);
        item->setText(ToQString(items_[i]));
        const int index = static_cast<int>(i);
        // Any way of checking an item counts: a click, Space, or an assistive tool's toggle action.
        QObject::connect(item, &QAbstractButton::toggled, item, [this, index](bool checked) {
            if (checked && !showingSelection_)
                SelectByUser(index, false);
        });
        item->arrowPressed = [this, index](int step) {
            const int count = static_cast<int>(items_.size());
            SelectByUser((index + step + count) % count, true);
        };
        item->show();
        group.items.push_back(item);
    }
    PlaceItems();
    ShowSelection();
    if (Parent())
        Parent()->UpdateTabChain();
}

// The items stand in one column inside the frame, 8 pixels from its left edge and 10 pixels
// narrower than the group. The first starts 4 pixels below the caption's line; they share the
// height from there to 4 pixels above the bottom edge equally.
void TRadioGroup::PlaceItems()
{
    RadioGroupWidget& group = GroupOf(*this);
    if (group.items.empty())
        return;
    const int top = TextHeightOf(Font()) + 4;
    const int count = static_cast<int>(group.items.size());
    const int itemHeight = std::max(0, (Height() - top - 4) / count);
    const int itemWidth = std::max(0, Width() - 10);
    for (int i = 0; i < count; ++i)
        group.items[static_cast<std::size_t>(i)]->setGeometry(8, top + i * itemHeight, itemWidth, itemHeight);
}

// Checks the selected item and makes it the group's one tab stop (the first item when none is
// selected).
void TRadioGroup::ShowSelection()
{
    RadioGroupWidget& group = GroupOf(*this);
    const int tabStop = itemIndex_ >= 0 ? itemIndex_ : 0;
    showingSelection_ = true;
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        RadioItem* item = group.items[i];
        const bool selected = static_cast<int>(i) == itemIndex_;
        // An exclusive item refuses to be unchecked while it is the checked one.
        item->setAutoExclusive(false);
        item->setChecked(selected);
        item->setAutoExclusive(true);
        item->setFocusPolicy(static_cast<int>(i) == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    showingSelection_ = false;
    group.setFocusProxy(group.items.empty() ? nullptr : group.items[static_cast<std::size_t>(tabStop)]);
}

void TRadioGroup::SelectByUser(int itemIndex, bool moveFocus)
{
    if (moveFocus)
        GroupOf(*this).items[static_cast<std::size_t>(itemIndex)]->setFocus(Qt::OtherFocusReason);
    SetItemIndex(itemIndex);
}
