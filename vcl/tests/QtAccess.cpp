// Test access to the widgets behind forms and controls.
#include "vcl/tests/QtAccess.h"

#include "vcl/detail/Native.h"

QWidget* QtWidget(const TControl& control)
{
    return control.GetNative().widget;
}

QWidget* QtRadioItem(const TRadioGroup& group, int index)
{
    const auto& items = static_cast<vcl_detail::RadioGroupWidget&>(*QtWidget(group)).items;
    return items.at(static_cast<std::size_t>(index));
}

QWidget* QtWindow(const TForm& form)
{
    return form.GetNative().window;
}

QScrollArea* QtScrollArea(const TForm& form)
{
    return form.GetNative().scrollArea;
}
