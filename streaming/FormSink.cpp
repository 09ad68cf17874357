// The path of a fault, the output the writer and printer share, and the property order check.
#include "streaming/FormSink.h"

#include "streaming/Rules.h"
#include "streaming/TreeRules.h"

namespace streaming {

// Keeps the first fault that writing meets and the output built so far. The Allowed checks and
// Enter pass faults to Refuse, which stores the first with its path and ignores later ones; Finish
// then returns it in place of the output. PropertyOrderCheck stands apart, with one flag for each
// open component.
std::string PathOf(const std::vector<ComponentHead>& components, std::string_view property)
{
    std::string path;
    for (const ComponentHead& component : components) {
        if (!path.empty())
            path += '.';
        // An unnamed TButton in Form1 with property Caption gives "Form1.<TButton>.Caption".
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
    // The text is moved out, so Finish is meant to be called once.
    return std::move(out_);
}

void FormOutput::Refuse(ErrorKind kind, bool inProperty)
{
    if (error_)
        return;
    error_ = ErrorOf(kind);
    error_->path = PathOf(components_, inProperty ? property_ : std::string_view());
}

bool FormOutput::Allowed(const ComponentHead& head)
{
    const ErrorKind fault = FaultOfHead(head.flags, head.className, head.name);
    if (fault != ErrorKind::None)
        Refuse(fault, false);
    return fault == ErrorKind::None;
}

bool FormOutput::AllowedProperty(std::string_view name)
{
    const ErrorKind fault = FaultOfPropertyName(name);
    if (fault != ErrorKind::None)
        Refuse(fault, true);
    return fault == ErrorKind::None;
}

bool FormOutput::Allowed(const Value& scalar)
{
    const ErrorKind fault = FaultOfScalar(scalar);
    if (fault != ErrorKind::None)
        Refuse(fault, true);
    return fault == ErrorKind::None;
}

void FormOutput::Enter(bool inProperty)
{
    // The depth is counted even when refused, so a matching Leave still balances it.
    if (++depth_ > MaxDepth)
        Refuse(ErrorKind::TooDeep, inProperty);
}

void FormOutput::SpillNow()
{
    // Without a spill function the text stays in out_ until Finish.
    if (spill_ && !error_) {
        spill_(out_);
        out_.clear();
    }
}

void PropertyOrderCheck::BeginComponent(const ComponentHead&)
{
    // The component on top is the new one's parent; the outermost has none.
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
    // A property of a collection item counts towards the component that holds the collection.
    if (hasChildren_.back())
        propertiesFirst_ = false;
}

}  // namespace streaming
