// Building a form from its stored layout.
#pragma once

#include "vcl/Form.h"
#include "vcl/LoadResult.h"
#include "vcl/Published.h"

#include <memory>
#include <string>

namespace streaming {
struct Component;
}

// Builds a newly constructed form from its layout: creates the controls by class name, stores
// them in the published fields of their names, sets their properties through their classes'
// property tables (vcl/Properties.h), binds their events to the published methods of their
// names, runs the tables' checks on each control, checks that every published field got its
// component, runs one loaded pass over the whole tree, and then raises OnCreate. Returns the
// first fault, which names the component and the property, as in "Form1.Edit1.Widht: unknown
// property"; the form is then unfit to show, and OnCreate has not run.
TLoadResult LoadForm(TForm& form, const TPublishedTable& published, const streaming::Component& layout);

// A form of class F built from a layout: the form, or the error that stopped it.
template <class F>
struct TFormBuild {
    std::unique_ptr<F> form;
    std::string error;
};

template <class F>
TFormBuild<F> BuildForm(const streaming::Component& layout)
{
    auto form = std::make_unique<F>(nullptr);
    if (const TLoadResult loaded = LoadForm(*form, F::Published, layout); !loaded)
        return {nullptr, loaded.error()};
    return {std::move(form), {}};
}
