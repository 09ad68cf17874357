// The published tables that bind a form's fields and methods by name.
//
// A form class lists its published fields and methods in a table, one line each:
//
//     // Unit1.h
//     class TForm1 : public TForm {
//     public:
//         TEdit* Edit1 = nullptr;
//         void FormCreate(TObject* Sender);
//         explicit TForm1(TComponent* Owner) : TForm(Owner) {}
//         static const TPublished<TForm1> Published;
//     };
//     // Unit1.cpp
//     const TPublished<TForm1> TForm1::Published{"TForm1", {
//         {"Edit1", &TForm1::Edit1},
//         {"FormCreate", &TForm1::FormCreate},
//     }};
//
// Application->CreateForm(Form1) then builds the form from the resource named after the class
// in upper case (TFORM1).
#pragma once

#include "vcl/Component.h"
#include "vcl/Form.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The published fields and methods of a form class, looked up by name (case-insensitively, as
// the layout's identifiers are compared).
class TPublishedTable {
public:
    struct Field {
        std::string name;
        // Stores the component in the field; false when its class does not fit the field.
        std::function<bool(TForm& form, TComponent* component)> store;
    };
    struct Method {
        std::string name;
        std::function<TNotifyEvent(TForm& form)> bind;  // the method bound to that form
    };

    const std::string& ClassName() const { return className_; }
    const std::vector<Field>& Fields() const { return fields_; }
    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

protected:
    std::string className_;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
};

// The published table of form class F, written as one line per field and method.
template <class F>
class TPublished : public TPublishedTable {
public:
    struct Entry {
        template <class C>
        Entry(std::string name, C* F::*member)
        {
            static_assert(std::is_base_of_v<TComponent, C>, "a published field holds a component");
            field = Field{std::move(name), [member](TForm& form, TComponent* component) {
                              auto* typed = dynamic_cast<C*>(component);
                              if (typed)
                                  static_cast<F&>(form).*member = typed;
                              return typed != nullptr;
                          }};
        }
        Entry(std::string name, void (F::*member)(TObject* Sender))
        {
            method = Method{std::move(name), [member](TForm& form) {
                                F* self = &static_cast<F&>(form);
                                return TNotifyEvent([self, member](TObject* Sender) { (self->*member)(Sender); });
                            }};
        }
        std::optional<Field> field;
        std::optional<Method> method;
    };

    TPublished(std::string className, std::initializer_list<Entry> entries)
    {
        static_assert(std::is_base_of_v<TForm, F>, "published tables belong to form classes");
        className_ = std::move(className);
        for (const Entry& entry : entries) {
            if (entry.field)
                fields_.push_back(*entry.field);
            if (entry.method)
                methods_.push_back(*entry.method);
        }
    }
};
