// The Qt widgets behind forms and controls, so that tests can send them Qt's test events
// (QTest::keyClick, QTest::mouseClick). The program's own code never includes it.
#pragma once

class QScrollArea;
class QWidget;
class TControl;
class TForm;
class TRadioGroup;

QWidget* QtWidget(const TControl& control);  // a radio group's is its frame, the items inside
QWidget* QtRadioItem(const TRadioGroup& group, int index);
QWidget* QtWindow(const TForm& form);  // the top-level window
QScrollArea* QtScrollArea(const TForm& form);  // fills the window and scrolls the controls
