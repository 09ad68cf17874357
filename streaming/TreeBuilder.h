// Builds the component tree from what a reader finds; the readers call it directly (it is their
// template argument), so building a tree costs no virtual call per value.
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Value.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace streaming {

class TreeBuilder {
public:
    Component TakeForm() { return std::move(form_); }

    void BeginComponent(const ComponentHead& head)
    {
        Level& level = Open(Kind::Component);
        level.component.flags = head.flags;
        level.component.childPosition = head.childPosition;
        level.component.className = head.className;
        level.component.name = head.name;
    }

    void EndComponent()
    {
        Level& level = levels_[depth_];
        level.component.properties = TakeExact(level.properties);
        level.component.children = TakeExact(level.children);
        if (--depth_ == 0)
            form_ = std::move(level.component);
        else
            levels_[depth_].children.push_back(std::move(level.component));
    }

    // The value that follows goes into this property; both are placed together.
    void Property(std::string_view name) { levels_[depth_].propertyName = name; }

    void Scalar(Value&& value) { Place(std::move(value)); }

    void BeginList() { Open(Kind::List); }
    void EndList() { Close(List{TakeExact(levels_[depth_].values)}); }

    void BeginCollection() { Open(Kind::Collection); }
    void BeginItem(const std::optional<Position>& order)
    {
        Open(Kind::Item);
        levels_[depth_].order = order;
    }
    void EndItem()
    {
        Level& level = levels_[depth_];
        CollectionItem item{level.order, TakeExact(level.properties)};
        --depth_;
        levels_[depth_].items.push_back(std::move(item));
    }
    void EndCollection() { Close(Collection{TakeExact(levels_[depth_].items)}); }

private:
    enum class Kind { Component, List, Collection, Item };

    // What is gathered for one open component, list, collection or item. The lists are kept
    // for the whole read, so that their room is reused; what is gathered moves into a vector of
    // its exact size. So a list of the tree costs one allocation and holds no spare room.
    struct Level {
        Kind kind = Kind::Component;
        Component component;
        std::optional<Position> order;
        std::string_view propertyName;  // of the property whose value is being read
        std::vector<streaming::Property> properties;
        std::vector<Component> children;
        std::vector<Value> values;
        std::vector<CollectionItem> items;
    };

    std::vector<Level> levels_;  // [0] unused; [depth_] is the innermost open one
    std::size_t depth_ = 0;
    Component form_;

    Level& Open(Kind kind)
    {
        if (++depth_ >= levels_.size())
            AddLevel();
        levels_[depth_].kind = kind;
        return levels_[depth_];
    }

    // Room for a few levels and their first elements comes at once: growing one at a time
    // would move everything gathered so far each time.
    void AddLevel()
    {
        levels_.reserve(std::max<std::size_t>(8, 2 * levels_.size()));
        while (levels_.size() <= depth_) {
            Level& level = levels_.emplace_back();
            level.properties.reserve(16);
            level.children.reserve(16);
        }
    }

    // A value goes to the property that waits for it, or into the open list.
    void Place(Value&& value)
    {
        Level& level = levels_[depth_];
        if (level.kind == Kind::List) {
            level.values.push_back(std::move(value));
        } else {
            streaming::Property& property = level.properties.emplace_back();
            property.name = level.propertyName;
            property.value = std::move(value);
        }
    }

    void Close(Value&& value)
    {
        --depth_;
        Place(std::move(value));
    }

    template <class Element>
    static std::vector<Element> TakeExact(std::vector<Element>& gathered)
    {
        std::vector<Element> exact(std::make_move_iterator(gathered.begin()), std::make_move_iterator(gathered.end()));
        gathered.clear();
        return exact;
    }
};

}  // namespace streaming
