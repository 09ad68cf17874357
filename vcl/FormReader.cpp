// Building a form from its stored layout: controls created by class name and bound to the form's
// published fields, their properties set through their classes' property tables, their events
// bound to the form's published methods, and the checks once the layout is read.
#include "vcl/FormReader.h"
#include "vcl/Properties.h"

#include "rtl/Text.h"
#include "streaming/Value.h"

#include <algorithm>
#include <string>

using streaming::Component;
using streaming::Property;
using streaming::Value;

namespace {

// A fault at `path` ("Form1.Edit1"), in words.
TLoadResult FaultAt(const std::string& path, const std::string& fault)
{
    // Ends in the form "path: fault", for example "Form1.Edit1: unknown field". Callers that
    // already hold a text with its own colon build the result themselves.
    return TLoadResult(path + ": " + fault);
}

// The reading of one layout into one form.
class Reader final : public TReadContext {
public:
    Reader(TForm& form, const TPublishedTable& published) : form_(form), published_(published) {}

    TLoadResult ReadForm(const Component& layout);

    // SetProperties passes the reader itself to the property tables as their context, and this is
    // how an event's stored method name becomes a callable event.
    streaming::Result<TNotifyEvent> Method(const Value& value) const override;

private:
    // A class a layout may create, by name.
    struct ControlClass {
        std::string_view name;
        // The instance of ReadControlOf for the class. It receives the name as spelled in this
        // table, which its fault text uses.
        TLoadResult (Reader::*read)(std::string_view className, const Component& component, const std::string& path,
                                    const TPublishedTable::Field& field);
    };
    static const ControlClass ControlClasses[];

    TLoadResult ReadControl(const Component& component);
    template <class C>
    TLoadResult ReadControlOf(std::string_view className, const Component& component, const std::string& path,
                              const TPublishedTable::Field& field);
    template <class C>
    TLoadResult SetProperties(C& object, const Component& component, const std::string& path);

    TForm& form_;
    const TPublishedTable& published_;
    // The table entries that already have a control. ReadForm compares them by address, so
    // FindField has to return the very entries that Fields() lists.
    std::vector<const TPublishedTable::Field*> boundFields_;
};

// A class can be used in a layout only if it has a row here, and it needs a constructor taking the
// form and a Properties table, because ReadControlOf and SetProperties use both.
const Reader::ControlClass Reader::ControlClasses[] = {
    {"TEdit", &Reader::ReadControlOf<TEdit>},
    {"TButton", &Reader::ReadControlOf<TButton>},
    {"TLabel", &Reader::ReadControlOf<TLabel>},
    {"TImage", &Reader::ReadControlOf<TImage>},
    {"TRadioGroup", &Reader::ReadControlOf<TRadioGroup>},
};

streaming::Result<TNotifyEvent> Reader::Method(const Value& value) const
{
    const streaming::Result<std::string> name = streaming::ToIdentifier(value);
    if (!name)
        return name.error();
    const TPublishedTable::Method* method = published_.FindMethod(name.value());
    if (!method)
        return streaming::ConversionError("unknown method " + name.value());
    // The event is tied to the form being built, not to this reader, which lives only for the one
    // LoadForm call.
    return method->bind(form_);
}

TLoadResult Reader::ReadForm(const Component& layout)
{
    const std::string path(layout.name);
    if (layout.flags != 0 || layout.childPosition)
        return FaultAt(path, "inherited and inline forms are not supported");
    if (!SameText(layout.className, published_.ClassName()))
        return FaultAt(path, "the layout is of class " + std::string(layout.className) + ", the form of " + published_.ClassName());
    // The name has to be set before the children are read, since ReadControl builds its fault
    // paths from form_.Name().
    form_.SetName(path);
    if (TLoadResult set = SetProperties(form_, layout, path); !set)
        return set;
    for (const Component& child : layout.children)
        if (TLoadResult read = ReadControl(child); !read)
            return read;
    // ReadControl makes sure that each component has a field; this is the opposite check. A field
    // Label1 that no component filled ends as "Form1.Label1: no such component in the layout".
    for (const TPublishedTable::Field& field : published_.Fields())
        if (std::find(boundFields_.begin(), boundFields_.end(), &field) == boundFields_.end())
            return FaultAt(path + "." + field.name, "no such component in the layout");

    // This pass waits until every control exists and has its properties. The controls go first and
    // the form last, because the form's own Loaded works on the finished set of controls.
    for (TControl* control : form_.Controls())
        control->Loaded();
    form_.Loaded();
    // The reason already names the component and property and has its colon, so only the form's
    // name goes in front: "Form1.RadioGroup1.Items.Strings: more than 9 items".
    if (!form_.LayoutRefusal().empty())
        return TLoadResult(path + "." + form_.LayoutRefusal());
    return {};
}

TLoadResult Reader::ReadControl(const Component& component)
{
    const std::string path = form_.Name() + "." + std::string(component.name);
    // With an empty name the path would be just "Form1.", so the fault is reported against the
    // form and gives the class instead.
    if (component.name.empty())
        return FaultAt(form_.Name(), "a " + std::string(component.className) + " without a name");
    if (component.flags != 0 || component.childPosition)
        return FaultAt(path, "inherited and inline components are not supported");
    // The new control has not been created yet, so the list holds only components read earlier and
    // the name cannot match itself.
    for (const TControl* control : form_.Controls())
        if (SameText(control->Name(), component.name))
            return FaultAt(path, "duplicate name");
    const auto controlClass = std::find_if(std::begin(ControlClasses), std::end(ControlClasses),
                                           [&](const ControlClass& known) { return SameText(known.name, component.className); });
    if (controlClass == std::end(ControlClasses))
        return FaultAt(path, "unknown class " + std::string(component.className));
    if (!component.children.empty())
        return FaultAt(path, "a " + std::string(controlClass->name) + " cannot hold other components");
    const TPublishedTable::Field* field = published_.FindField(component.name);
    if (!field)
        return FaultAt(path, "unknown field");
    // All checks that need no object are done by now, so a component refused above has left
    // nothing on the form.
    return (this->*controlClass->read)(controlClass->name, component, path, *field);
}

template <class C>
TLoadResult Reader::ReadControlOf(std::string_view className, const Component& component, const std::string& path,
                                  const TPublishedTable::Field& field)
{
    auto* control = new C(&form_);  // the form owns it from here on
    // Name and parent are set before the next component is read, because the duplicate check looks
    // through the names in form_.Controls(). The faults below need no delete: the control stays
    // with its owner, the form.
    control->SetName(std::string(component.name));
    control->SetParent(&form_);
    if (!field.store(form_, control))
        return FaultAt(path, "the field does not hold a " + std::string(className));
    boundFields_.push_back(&field);
    return SetProperties(*control, component, path);
}

// Sets the stored properties of `object` through the table of C, then runs the table's checks.
template <class C>
TLoadResult Reader::SetProperties(C& object, const Component& component, const std::string& path)
{
    // Properties are set in the order the layout stores them, and the first fault ends the reading
    // with the earlier ones already applied.
    for (const Property& property : component.properties)
        if (TLoadResult set = C::Properties.Set(object, property.name, property.value, *this); !set)
            return FaultAt(path + "." + std::string(property.name), set.error());
    // Runs after the last property, so a check can weigh several properties against each other
    // whatever their stored order. Its message starts with the property's name, hence the dot and
    // no FaultAt.
    if (TLoadResult checked = C::Properties.CheckLoaded(object); !checked)
        return TLoadResult(path + "." + checked.error());
    return {};
}

}  // namespace

TLoadResult LoadForm(TForm& form, const TPublishedTable& published, const Component& layout)
{
    form.SetLoading(true);
    TLoadResult loaded = Reader(form, published).ReadForm(layout);
    // Cleared on failure as well as success, and before OnCreate, so the handler runs on a form
    // that no longer counts as loading.
    form.SetLoading(false);
    if (loaded && form.OnCreate)
        form.OnCreate(&form);
    return loaded;
}
