// A stored form as the sequence of things a reader finds, for code that writes a form straight
// out while it is read (no tree in between) and for the tree builder.
//
// A component: BeginComponent, its properties, its children, EndComponent. A property: Property
// with its name, then one value: Scalar, or BeginList {value} EndList, or
// BeginCollection {BeginItem {property} EndItem} EndCollection. The names handed over stay
// valid until the whole form has been handed over; the views inside a value only during the call
// that hands it over (a reader reuses the room it decodes a string into).
#pragma once

#include "streaming/Errors.h"
#include "streaming/Result.h"
#include "streaming/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace streaming {

struct ComponentHead {
    std::uint8_t flags = 0;  // FlagInherited or FlagInline, or none
    std::optional<Position> childPosition;
    std::string_view className;
    std::string_view name;
};

class FormSink {
public:
    virtual ~FormSink() = default;
    virtual void BeginComponent(const ComponentHead& head) = 0;
    virtual void EndComponent() = 0;
    virtual void Property(std::string_view name) = 0;
    virtual void Scalar(const Value& value) = 0;  // any kind but List and Collection
    virtual void BeginList() = 0;
    virtual void EndList() = 0;
    virtual void BeginCollection() = 0;
    virtual void BeginItem(const std::optional<Position>& order) = 0;
    virtual void EndItem() = 0;
    virtual void EndCollection() = 0;
};

// "Form1.Edit1.Caption": the names of the open components (one without a name as its class in
// <>), then `property` unless it is empty; where the writer and the printer report a fault.
std::string PathOf(const std::vector<ComponentHead>& components, std::string_view property);

// Hands one value to `sink`: a list or a collection as its parts, any other value whole. A
// template, so that a sink of a final class is called without a virtual call per value.
template <class Sink>
void HandOverValue(const Value& value, Sink& sink);

template <class Sink>
void HandOverProperties(std::span<const Property> properties, Sink& sink)
{
    for (const Property& property : properties) {
        sink.Property(property.name);
        HandOverValue(property.value, sink);
    }
}

template <class Sink>
void HandOverValue(const Value& value, Sink& sink)
{
    if (const auto* list = std::get_if<List>(&value)) {
        sink.BeginList();
        for (const Value& element : list->values)
            HandOverValue(element, sink);
        sink.EndList();
    } else if (const auto* collection = std::get_if<Collection>(&value)) {
        sink.BeginCollection();
        for (const CollectionItem& item : collection->items) {
            sink.BeginItem(item.order);
            HandOverProperties(item.properties, sink);
            sink.EndItem();
        }
        sink.EndCollection();
    } else {
        sink.Scalar(value);
    }
}

// Hands `form` to `sink`, as a reader would have handed over the form it read.
template <class Sink>
void HandOver(const Component& form, Sink& sink)
{
    sink.BeginComponent(ComponentHead{form.flags, form.childPosition, form.className, form.name});
    HandOverProperties(form.properties, sink);
    for (const Component& child : form.children)
        HandOver(child, sink);
    sink.EndComponent();
}

// What the binary writer and the text printer share: the output, handed on in pieces when a
// `spill` function is given, so that a long one is never held whole; the open components, for
// the path of a fault; and the first fault found, after which the output is worthless.
class FormOutput : public FormSink {
public:
    static constexpr std::size_t SpillSize = std::size_t{1} << 20;

    // The output not spilled yet, or the first fault found.
    Result<std::string> Finish();

protected:
    FormOutput(std::string start, std::function<void(std::string_view)> spill)
        : out_(std::move(start)), spill_(std::move(spill))
    {
    }

    std::string out_;
    std::vector<ComponentHead> components_;  // the open ones, outermost first
    std::string_view property_;              // the innermost property being written

    // Records the fault `kind` at the open component, in the current property if `inProperty`.
    void Refuse(ErrorKind kind, bool inProperty);

    // The rules of TreeRules.h, the same for every output: each records the fault of the part
    // handed over and says whether it may be written. The head is that of the component just
    // opened (the last of components_), the name that of the property just begun (property_).
    bool Allowed(const ComponentHead& head);
    bool AllowedProperty(std::string_view name);
    bool Allowed(const Value& scalar);
    // A component, list or collection opened: nesting deeper than the readers take is refused.
    void Enter(bool inProperty);
    void Leave() { --depth_; }
    // Hands on the output once it has reached SpillSize.
    void Spill()
    {
        if (out_.size() >= SpillSize)
            SpillNow();
    }

private:
    void SpillNow();

    std::function<void(std::string_view)> spill_;
    std::optional<Error> error_;
    int depth_ = 0;  // components, lists and collections open
};

// Reports whether a form read so far keeps each component's properties before its children,
// as a binary stream must: the text form allows a property after a child object.
class PropertyOrderCheck : public FormSink {
public:
    bool PropertiesFirst() const { return propertiesFirst_; }

    void BeginComponent(const ComponentHead&) override;
    void EndComponent() override;
    void Property(std::string_view) override;
    void Scalar(const Value&) override {}
    void BeginList() override {}
    void EndList() override {}
    void BeginCollection() override {}
    void BeginItem(const std::optional<Position>&) override {}
    void EndItem() override {}
    void EndCollection() override {}

private:
    std::vector<bool> hasChildren_;  // of each open component
    bool propertiesFirst_ = true;
};

}  // namespace streaming
