// The names a screen reader announces for the window's controls, by the controls' names in the
// layout; a label not listed is announced by its caption.
#pragma once

#include <string_view>

struct TAccessibleName {
    std::string_view control, name;
};

inline constexpr TAccessibleName AccessibleNames[] = {
    {"RadioGroup1", "Číselná sústava"},
    {"Edit1", "Horné číslo, 1. stĺpec"},
    {"Edit2", "Horné číslo, 2. stĺpec"},
    {"Edit3", "Horné číslo, 3. stĺpec"},
    {"Edit4", "Horné číslo, 4. stĺpec, jednotky"},
    {"Edit5", "Dolné číslo, 1. stĺpec"},
    {"Edit6", "Dolné číslo, 2. stĺpec"},
    {"Edit7", "Dolné číslo, 3. stĺpec"},
    {"Edit8", "Dolné číslo, 4. stĺpec, jednotky"},
    {"Edit9", "Súčet, 1. stĺpec"},
    {"Edit10", "Súčet, 2. stĺpec"},
    {"Edit11", "Súčet, 3. stĺpec"},
    {"Edit12", "Súčet, 4. stĺpec, jednotky"},
    {"Edit16", "Prenos z 1. stĺpca"},
    {"Button1", "Skontroluj"},
    {"Label1", "plus"},
    {"Label2", "čiara pod sčítancami"},
    {"Image1", "Určte súčet čísel zapísaných v zvolenej pozičnej číselnej sústave."},
};

// The name listed for a control, or "" when none is.
constexpr std::string_view AccessibleNameOf(std::string_view control)
{
    for (const TAccessibleName& row : AccessibleNames)
        if (row.control == control)
            return row.name;
    return {};
}
