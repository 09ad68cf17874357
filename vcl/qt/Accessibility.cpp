// Roles for the layer's own widgets, which the toolkit would otherwise announce as plain
// client areas: a radio group is a grouping, a picture is a graphic.
#include "vcl/qt/Widgets.h"

#include <QAccessibleWidget>

namespace vcl_qt {

static QAccessibleInterface* AccessibleWidget(const QString&, QObject* object)
{
    if (auto* group = dynamic_cast<RadioGroupWidget*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    if (auto* image = dynamic_cast<ImageWidget*>(object))
        return new QAccessibleWidget(image, QAccessible::Graphic);
    return nullptr;
}

void InstallAccessibleRoles() { QAccessible::installFactory(AccessibleWidget); }

}  // namespace vcl_qt
