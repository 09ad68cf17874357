// The window's layout as ui/Unit1.dfm holds it, read by the stored-layout parser: the one source
// of the values the window's tests expect, so that a changed layout cannot leave a test checking
// old numbers.
#pragma once

#include "streaming/Conversions.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline const streaming::Form& StoredLayout()
{
    static const streaming::Form layout = [] {
        std::ifstream file(UNIT1_DFM, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        streaming::Result<streaming::Form> parsed = streaming::ParseText(text.str());
        EXPECT_TRUE(parsed.ok()) << UNIT1_DFM << ": " << (parsed ? "" : parsed.error().message);
        return parsed.ok() ? std::move(parsed).value() : streaming::Form{};
    }();
    return layout;
}

// The stored value of a component's property, or nullptr when the layout leaves it out.
inline const streaming::Value* StoredValue(std::string_view component, std::string_view property)
{
    const streaming::Form& layout = StoredLayout();
    auto find = [&](const streaming::Component& owner) -> const streaming::Value* {
        for (const streaming::Property& stored : owner.properties)
            if (stored.name == property)
                return &stored.value;
        return nullptr;
    };
    if (layout.name == component)
        return find(layout);
    for (const streaming::Component& child : layout.children)
        if (child.name == component)
            return find(child);
    return nullptr;
}

// A stored value that the test needs; a failure when the layout leaves it out or holds another kind.
template <class T>
T Stored(std::string_view component, std::string_view property, streaming::Result<T> (*convert)(const streaming::Value&))
{
    const streaming::Value* value = StoredValue(component, property);
    if (!value) {
        ADD_FAILURE() << component << "." << property << " is not in the layout";
        return T{};
    }
    streaming::Result<T> converted = convert(*value);
    if (!converted) {
        ADD_FAILURE() << component << "." << property << ": " << converted.error().message;
        return T{};
    }
    return std::move(converted).value();
}

inline int StoredInt(std::string_view component, std::string_view property)
{
    return Stored(component, property, streaming::ToInt32);
}

inline std::string StoredText(std::string_view component, std::string_view property)
{
    return Stored(component, property, streaming::ToText);
}

// A truth value the layout may leave out, when it is False.
inline bool StoredFlag(std::string_view component, std::string_view property)
{
    return StoredValue(component, property) && Stored(component, property, streaming::ToBoolean);
}

// The font height a control shows: its own when stored, else the form's.
inline int StoredFontHeight(std::string_view component)
{
    return StoredValue(component, "Font.Height") ? StoredInt(component, "Font.Height") : StoredInt("Form1", "Font.Height");
}
