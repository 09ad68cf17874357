// What a screen reader announces for each control: its Slovak name and its role.
#include "Window.h"

#include "ui/AccessibleNames.h"

#include <QAccessible>

static std::pair<std::string, QAccessible::Role> Announced(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {"<none>", QAccessible::NoRole};
    return {accessible->text(QAccessible::Name).toStdString(), accessible->role()};
}

// The role a screen reader gives a control of this class.
static QAccessible::Role RoleOf(const TControl& control)
{
    if (dynamic_cast<const TEdit*>(&control))
        return QAccessible::EditableText;
    if (dynamic_cast<const TButton*>(&control))
        return QAccessible::Button;
    if (dynamic_cast<const TLabel*>(&control))
        return QAccessible::StaticText;
    if (dynamic_cast<const TImage*>(&control))
        return QAccessible::Graphic;
    return QAccessible::Grouping;  // the radio group
}

TEST_F(Window, EveryControlHasASlovakNameAndItsRole)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    // Every control: named as the window's unit lists it, a label it does not list by its caption.
    std::size_t named = 0;
    for (TControl* control : form->Controls()) {
        SCOPED_TRACE(control->Name());
        std::string name(AccessibleNameOf(control->Name()));
        if (!name.empty())
            ++named;
        else if (const auto* label = dynamic_cast<const TLabel*>(control))
            name = label->Caption();
        EXPECT_EQ(Announced(QtWidget(*control)), std::make_pair(name, RoleOf(*control)));
    }
    EXPECT_EQ(named, std::size(AccessibleNames)) << "a listed name names no control of the window";
    for (int item = 0; item < 9; ++item)
        EXPECT_EQ(Announced(QtRadioItem(*form->RadioGroup1, item)),
                  std::make_pair(form->RadioGroup1->Items()[static_cast<std::size_t>(item)], QAccessible::RadioButton));

    // Read-only problem boxes say so; the answer boxes do not.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(QtWidget(*form->Edit2))->state().readOnly);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(QtWidget(*form->Edit9))->state().readOnly);
}
