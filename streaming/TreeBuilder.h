// Builds the component tree from what a reader finds; the readers call it directly (it is their
// template argument), so building a tree costs no virtual call per value.
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Value.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace streaming {

class TreeBuilder {
public:
    // The tree's views point into its own copy of `input`, which the reader reads: whatever a
    // reader hands over from there is kept as it is, anything else is copied into the storage.
    explicit TreeBuilder(std::string_view input) : storage_(std::make_shared<FormStorage>(input))
    {
        levels_.reserve(8);
        properties_.reserve(64);
        children_.reserve(64);
    }

    std::string_view Input() const { return storage_->Input(); }

    Form TakeForm() { return Form(std::move(form_), std::move(storage_)); }

    void BeginComponent(const ComponentHead& head)
    {
        Level& level = Open(Kind::Component, properties_.size());
        level.childrenStart = children_.size();
        level.head = head;
        level.head.className = storage_->Keep(head.className);
        level.head.name = storage_->Keep(head.name);
    }

    void EndComponent()
    {
        const Level level = levels_.back();
        levels_.pop_back();
        Component component;
        component.flags = level.head.flags;
        component.childPosition = level.head.childPosition;
        component.className = level.head.className;
        component.name = level.head.name;
        component.properties = storage_->Keep(std::span<const streaming::Property>(properties_).subspan(level.start));
        properties_.resize(level.start);
        component.children = storage_->Keep(std::span<const Component>(children_).subspan(level.childrenStart));
        children_.resize(level.childrenStart);
        if (levels_.empty())
            form_ = std::move(component);
        else
            children_.push_back(std::move(component));
    }

    // The value that follows goes into this property; both are placed together.
    void Property(std::string_view name) { levels_.back().propertyName = storage_->Keep(name); }

    void Scalar(const Value& value) { KeepViews(Place(value)); }

    void BeginList() { Open(Kind::List, values_.size()); }
    void EndList()
    {
        const std::size_t start = levels_.back().start;
        levels_.pop_back();
        const List list{storage_->Keep(std::span<const Value>(values_).subspan(start))};
        values_.resize(start);
        Place(Value(list));  // its elements were kept as they came
    }

    void BeginCollection() { Open(Kind::Collection, items_.size()); }
    void BeginItem(const std::optional<Position>& order) { Open(Kind::Item, properties_.size()).head.childPosition = order; }
    void EndItem()
    {
        const Level level = levels_.back();
        levels_.pop_back();
        items_.push_back(CollectionItem{level.head.childPosition,
                                        storage_->Keep(std::span<const streaming::Property>(properties_).subspan(level.start))});
        properties_.resize(level.start);
    }
    void EndCollection()
    {
        const std::size_t start = levels_.back().start;
        levels_.pop_back();
        const Collection collection{storage_->Keep(std::span<const CollectionItem>(items_).subspan(start))};
        items_.resize(start);
        Place(Value(collection));
    }

private:
    enum class Kind { Component, List, Collection, Item };

    // One open component, list, collection or item. What it gathers is at the top of the stack
    // of its kind, from `start` on: properties_ for components and items, values_ for lists,
    // items_ for collections. The stacks are kept for the whole read, so that their room is
    // reused; what is gathered is copied out in one piece when it ends.
    struct Level {
        Kind kind = Kind::Component;
        std::size_t start = 0;
        std::size_t childrenStart = 0;  // in children_, of a component
        ComponentHead head;             // of a component; an item's order as its childPosition
        std::string_view propertyName;  // of the property whose value is being read
    };

    std::shared_ptr<FormStorage> storage_;
    std::vector<Level> levels_;  // the open ones, innermost last
    std::vector<streaming::Property> properties_;
    std::vector<Component> children_;
    std::vector<Value> values_;
    std::vector<CollectionItem> items_;
    std::vector<std::string_view> names_;  // of a set being kept
    Component form_;

    Level& Open(Kind kind, std::size_t start)
    {
        Level& level = levels_.emplace_back();
        level.kind = kind;
        level.start = start;
        return level;
    }

    // A value goes to the property that waits for it, or into the open list.
    Value& Place(const Value& value)
    {
        Level& level = levels_.back();
        if (level.kind == Kind::List)
            return values_.emplace_back(value, PartCopy{});
        return properties_.emplace_back(level.propertyName, value, PartCopy{}).value;
    }

    // Points the views of a value at the tree's storage.
    void KeepViews(Value& value)
    {
        std::visit(Overloaded{
                       [&](Text& text) { text.bytes = storage_->Keep(text.bytes); },
                       [&](Identifier& identifier) { identifier.name = storage_->Keep(identifier.name); },
                       [&](Binary& binary) { binary.bytes = storage_->Keep(binary.bytes); },
                       [&](WideText& wide) { wide.units = storage_->Keep(wide.units); },
                       [&](Set& set) {
                           names_.clear();
                           for (const std::string_view name : set.names)
                               names_.push_back(storage_->Keep(name));
                           set.names = storage_->Keep(std::span<const std::string_view>(names_));
                       },
                       [](auto&) {},  // no views, or (lists, collections) built here
                   },
                   value);
    }
};

}  // namespace streaming
