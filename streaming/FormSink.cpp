// Handing a tree over as the events a reader gives, and the property order check.
#include "streaming/FormSink.h"

namespace streaming {
namespace {

void HandOverProperties(std::span<const Property> properties, FormSink& sink)
{
    for (const Property& property : properties) {
        sink.Property(property.name);
        HandOverValue(property.value, sink);
    }
}

}  // namespace

void HandOverValue(const Value& value, FormSink& sink)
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

void HandOver(const Component& form, FormSink& sink)
{
    sink.BeginComponent(ComponentHead{form.flags, form.childPosition, form.className, form.name});
    HandOverProperties(form.properties, sink);
    for (const Component& child : form.children)
        HandOver(child, sink);
    sink.EndComponent();
}

std::string PathOf(const std::vector<ComponentHead>& components, std::string_view property)
{
    std::string path;
    for (const ComponentHead& component : components) {
        if (!path.empty())
            path += '.';
        if (component.name.empty())
            path.append("<").append(component.className).append(">");
        else
            path += component.name;
    }
    if (!property.empty())
        path.append(path.empty() ? "" : ".").append(property);
    return path;
}

Result<std::string> FormOutput::Finish()
{
    if (error_)
        return *error_;
    return std::move(out_);
}

void FormOutput::Refuse(ErrorKind kind, bool inProperty)
{
    if (error_)
        return;
    error_ = ErrorOf(kind);
    error_->path = PathOf(components_, inProperty ? property_ : std::string_view());
}

void FormOutput::SpillNow()
{
    if (spill_ && !error_) {
        spill_(out_);
        out_.clear();
    }
}

void PropertyOrderCheck::BeginComponent(const ComponentHead&)
{
    if (!hasChildren_.empty())
        hasChildren_.back() = true;
    hasChildren_.push_back(false);
}

void PropertyOrderCheck::EndComponent()
{
    hasChildren_.pop_back();
}

void PropertyOrderCheck::Property(std::string_view)
{
    if (hasChildren_.back())
        propertiesFirst_ = false;
}

}  // namespace streaming
