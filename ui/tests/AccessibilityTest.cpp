// What a screen reader announces for each control: its Slovak name and its role.
#include "Window.h"

#include <QAccessible>

static std::pair<std::string, QAccessible::Role> Announced(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {"<none>", QAccessible::NoRole};
    return {accessible->text(QAccessible::Name).toStdString(), accessible->role()};
}

TEST_F(Window, EveryControlHasASlovakNameAndItsRole)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    const struct {
        TControl* control;
        const char* name;
        QAccessible::Role role;
    } rows[] = {
        {form->RadioGroup1, "Číselná sústava", QAccessible::Grouping},
        {form->Edit1, "Horné číslo, 1. stĺpec", QAccessible::EditableText},
        {form->Edit4, "Horné číslo, 4. stĺpec, jednotky", QAccessible::EditableText},
        {form->Edit5, "Dolné číslo, 1. stĺpec", QAccessible::EditableText},
        {form->Edit8, "Dolné číslo, 4. stĺpec, jednotky", QAccessible::EditableText},
        {form->Edit9, "Súčet, 1. stĺpec", QAccessible::EditableText},
        {form->Edit10, "Súčet, 2. stĺpec", QAccessible::EditableText},
        {form->Edit11, "Súčet, 3. stĺpec", QAccessible::EditableText},
        {form->Edit12, "Súčet, 4. stĺpec, jednotky", QAccessible::EditableText},
        {form->Edit16, "Prenos z 1. stĺpca", QAccessible::EditableText},
        {form->Button1, "Skontroluj", QAccessible::Button},
        {form->Label1, "plus", QAccessible::StaticText},
        {form->Label2, "čiara pod sčítancami", QAccessible::StaticText},
        {form->Label3, form->Label3->Caption().c_str(), QAccessible::StaticText},
        {form->Image1, "Určte súčet čísel zapísaných v zvolenej pozičnej číselnej sústave.", QAccessible::Graphic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->Name());
        EXPECT_EQ(Announced(QtWidget(*row.control)), std::make_pair(std::string(row.name), row.role));
    }
    for (int item = 0; item < 9; ++item)
        EXPECT_EQ(Announced(QtRadioItem(*form->RadioGroup1, item)),
                  std::make_pair(form->RadioGroup1->Items()[static_cast<std::size_t>(item)], QAccessible::RadioButton));

    // Read-only problem boxes say so; the answer boxes do not.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(QtWidget(*form->Edit2))->state().readOnly);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(QtWidget(*form->Edit9))->state().readOnly);
}
