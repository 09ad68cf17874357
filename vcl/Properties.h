// The published properties of the component classes. Each class lists its own once, one line a
// property: the name, the setter that takes the value (a member function or a data member), and
// how the stored value becomes what the setter takes. A class's table inherits its base class's.
// The form reader sets a layout's properties through these tables and knows no class itself.
//
//     const TProperties<TButton> TButton::Properties{TWinControl::Properties, {
//         {"Caption", &TButton::SetCaption},        // converted by the setter's type: a text
//         {"OnClick", &TButton::OnClick},           // an event: the form's method of that name
//     }};
//     {"Left", &TControl::SetLeft, Position},       // an explicit conversion: a range
//     {"Font", &TControl::Font, &TControl::SetFont, TFont::Properties},  // Font.Name, Font.Height...
//
// A table may also name checks that run once all of an object's stored properties are set, for
// what one property alone cannot tell (a radio group's ItemIndex within its items).
#pragma once

#include "rtl/Text.h"
#include "streaming/Conversions.h"
#include "streaming/Value.h"
#include "vcl/Component.h"
#include "vcl/Graphics.h"
#include "vcl/LoadResult.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What a property's value may name beyond itself: a published method of the form being read.
class TReadContext {
public:
    virtual streaming::Result<TNotifyEvent> Method(const streaming::Value& value) const = 0;

protected:
    ~TReadContext() = default;
};

namespace property_detail {

// The type a setter takes: the parameter of a member function, or the type of a data member.
template <class Member>
struct SetterType;
template <class R, class O, class A>
struct SetterType<R (O::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class T, class O>
    requires(!std::is_function_v<T>)
struct SetterType<T O::*> {
    using type = T;
};

// How a stored value becomes a T when the table names no conversion.
template <class T>
auto DefaultConversion()
{
    if constexpr (std::is_same_v<T, int>)
        return &streaming::ToInt32;
    else if constexpr (std::is_same_v<T, bool>)
        return &streaming::ToBoolean;
    else if constexpr (std::is_same_v<T, std::string>)
        return &streaming::ToText;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return &streaming::ToTexts;
    else if constexpr (std::is_same_v<T, TNotifyEvent>)
        return [](const streaming::Value& value, const TReadContext& context) { return context.Method(value); };
    else
        static_assert(sizeof(T) == 0, "name the conversion of this property's stored values");
}

}  // namespace property_detail

template <class C>
class TProperties {
public:
    // Sets one property of an object from its stored value. `member` is what follows a record's
    // name and a dot ("Height" of "Font.Height"), empty for other properties.
    using Setter = std::function<TLoadResult(C& object, std::string_view member, const streaming::Value& value,
                                             const TReadContext& context)>;

    class Entry {
    public:
        template <class Member>
        Entry(std::string_view name, Member setter)
            : Entry(name, setter, property_detail::DefaultConversion<typename property_detail::SetterType<Member>::type>())
        {
        }

        template <class Member, class Convert>
        Entry(std::string_view name, Member setter, Convert convert)
            : name_(name),
              set_([setter, convert](C& object, std::string_view, const streaming::Value& value, const TReadContext& context) {
                  auto converted = [&] {
                      if constexpr (std::is_invocable_v<const Convert&, const streaming::Value&, const TReadContext&>)
                          return convert(value, context);
                      else
                          return convert(value);
                  }();
                  if (!converted)
                      return TLoadResult(converted.error());
                  if constexpr (std::is_member_function_pointer_v<Member>)
                      (object.*setter)(std::move(converted).value());
                  else
                      object.*setter = std::move(converted).value();
                  return TLoadResult();
              })
        {
        }

        // A record such as a font: read with `get`, changed member by member through its own
        // table, and given back whole with `put`.
        template <class R, class Get, class Put>
        Entry(std::string_view name, Get get, Put put, const TProperties<R>& properties)
            : name_(name),
              record_(true),
              set_([get, put, &properties](C& object, std::string_view member, const streaming::Value& value,
                                           const TReadContext& context) {
                  R record = (object.*get)();
                  TLoadResult set = properties.Set(record, member, value, context);
                  if (set)
                      (object.*put)(record);
                  return set;
              })
        {
        }

        // The part of `name` for the entry's setter ("" or a record's member), or nullopt when
        // the entry is not for that name.
        std::optional<std::string_view> Match(std::string_view name) const
        {
            if (!record_)
                return SameText(name, name_) ? std::optional<std::string_view>("") : std::nullopt;
            if (name.size() <= name_.size() || name[name_.size()] != '.' || !SameText(name.substr(0, name_.size()), name_))
                return std::nullopt;
            return name.substr(name_.size() + 1);
        }

        const Setter& Set() const { return set_; }

    private:
        std::string_view name_;
        bool record_ = false;
        Setter set_;
    };

    // A check of a whole object, named after the property it concerns: the fault, or ok.
    struct Check {
        std::string_view property;
        TLoadResult (C::*check)() const;
    };

    TProperties(std::initializer_list<Entry> entries, std::initializer_list<Check> checks = {})
        : entries_(entries), checks_(checks)
    {
    }

    template <class Base>
    TProperties(const TProperties<Base>& base, std::initializer_list<Entry> entries, std::initializer_list<Check> checks = {})
        : TProperties(entries, checks)
    {
        static_assert(std::is_base_of_v<Base, C>, "a table inherits the table of a base class");
        inheritedSet_ = [&base](C& object, std::string_view name, const streaming::Value& value, const TReadContext& context) {
            return base.Set(object, name, value, context);
        };
        inheritedCheck_ = [&base](const C& object) { return base.CheckLoaded(object); };
    }

    // Sets the property `name` of `object`; "unknown property" when neither C nor a base class
    // publishes it.
    TLoadResult Set(C& object, std::string_view name, const streaming::Value& value, const TReadContext& context) const
    {
        for (const Entry& entry : entries_)
            if (const std::optional<std::string_view> member = entry.Match(name))
                return entry.Set()(object, *member, value, context);
        if (inheritedSet_)
            return inheritedSet_(object, name, value, context);
        return TLoadResult(std::string("unknown property"));
    }

    // Runs the checks of C and its base classes on an object whose stored properties are all
    // set; the first fault comes after the property's name: "ItemIndex: no item selected".
    TLoadResult CheckLoaded(const C& object) const
    {
        for (const Check& check : checks_)
            if (TLoadResult checked = (object.*check.check)(); !checked)
                return TLoadResult(std::string(check.property) + ": " + checked.error());
        if (inheritedCheck_)
            return inheritedCheck_(object);
        return TLoadResult();
    }

private:
    std::vector<Entry> entries_;
    std::vector<Check> checks_;
    // The base class's table, if any: its Set (with the whole name) and its CheckLoaded.
    Setter inheritedSet_;
    std::function<TLoadResult(const C& object)> inheritedCheck_;
};
