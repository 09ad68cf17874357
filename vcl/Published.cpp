// The published tables: a form's fields and methods looked up by name.
#include "vcl/Published.h"

#include "rtl/Text.h"

const TPublishedTable::Field* TPublishedTable::FindField(std::string_view name) const
{
    for (const Field& field : fields_)
        if (SameText(field.name, name))
            return &field;
    return nullptr;
}

const TPublishedTable::Method* TPublishedTable::FindMethod(std::string_view name) const
{
    for (const Method& method : methods_)
        if (SameText(method.name, name))
            return &method;
    return nullptr;
}
