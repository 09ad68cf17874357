// Values of the layout the program embeds, read where tests compare the window with them.
#pragma once

#include "Window.h"

#include <gtest/gtest.h>

#include <string_view>
#include <variant>

// The integer `property` of the component `name` ("" for the form) in the embedded layout.
inline int StoredInteger(std::string_view name, std::string_view property)
{
    const streaming::Form layout = EmbeddedLayout();
    const streaming::Component* component = &layout;
    if (!name.empty()) {
        component = nullptr;
        for (const streaming::Component& child : layout.children)
            if (child.name == name)
                component = &child;
    }
    if (component)
        for (const streaming::Property& stored : component->properties)
            if (const auto* value = std::get_if<streaming::Integer>(&stored.value); value && stored.name == property)
                return static_cast<int>(value->value);
    ADD_FAILURE() << "the layout stores no integer " << name << "." << property;
    return 0;
}
