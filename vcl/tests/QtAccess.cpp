// Test access to the widgets behind forms and controls.
#include "vcl/tests/QtAccess.h"

#include "vcl/Form.h"
#include "vcl/qt/Peers.h"

// Reaches the Qt widgets by casting the peer of a control or form to the Qt backend's class. The
// casts are unchecked, so they hold only while that backend made the peers.
QWidget* QtWidget(const TControl& control)
{
    return static_cast<vcl_qt::ControlPeer&>(control.Peer()).Widget();
}

QWidget* QtRadioItem(const TRadioGroup& group, int index)
{
    return static_cast<vcl_qt::ControlPeer&>(group.Peer()).Item(index);
}

QWidget* QtWindow(const TForm& form)
{
    return static_cast<vcl_qt::FormPeer&>(form.Peer()).Window();
}

QScrollArea* QtScrollArea(const TForm& form)
{
    return static_cast<vcl_qt::FormPeer&>(form.Peer()).ScrollArea();
}
