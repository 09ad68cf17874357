// The window: scroll bars below the controls' extent, controls that stay put, and edit boxes
// that stay white when read-only.
#include "vcl/tests/QtAccess.h"
#include "vcl/tests/Layouts.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// The extent of the tests' form: Button1's right edge and RadioGroup1's bottom edge.
constexpr int ExtentWidth = 160 + 153;
constexpr int ExtentHeight = 40 + 161;

TEST(Window, ScrollBarsAppearBelowTheControlsExtent)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindow(*form)));
    QScrollArea* area = QtScrollArea(*form);

    const struct {
        int clientWidth, clientHeight;
        bool horizontal, vertical;
    } cases[] = {
        {392, 273, false, false},                   // as stored
        {ExtentWidth, ExtentHeight, false, false},  // just enough
        {ExtentWidth - 1, 400, true, false},
        {500, ExtentHeight - 1, false, true},
        {150, 120, true, true},
    };
    for (const auto& c : cases) {
        form->SetClientWidth(c.clientWidth);
        form->SetClientHeight(c.clientHeight);
        QApplication::processEvents();
        const std::string size = std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight);
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.horizontal) << size;
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.vertical) << size;
        // Resizing never moves or resizes a control.
        EXPECT_EQ(QtWidget(*form->Button1)->geometry(), QRect(160, 100, 153, 33)) << size;
        EXPECT_EQ(QtWidget(*form->RadioGroup1)->geometry(), QRect(16, 40, 121, 161)) << size;
    }

    // The content scrolls: at the end of the range the extent's right edge is in view.
    form->SetClientWidth(200);
    form->SetClientHeight(400);
    QApplication::processEvents();
    QScrollBar* bar = area->horizontalScrollBar();
    bar->setValue(bar->maximum());
    const QPoint buttonRight = QtWidget(*form->Button1)->mapTo(area->viewport(), QPoint(152, 0));
    EXPECT_EQ(buttonRight.x(), area->viewport()->width() - 1);
}

TEST(Window, EditBoxesAreWhiteEvenWhenReadOnly)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindow(*form)));
    for (const TEdit* edit : {form->Edit1, form->Edit2}) {
        const QImage image = QtWidget(*edit)->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(image.width() - 6, image.height() / 2)), QColor(Qt::white)) << edit->Name();
    }
    // The form's own color around them.
    const QImage window = QtWindow(*form)->grab().toImage();
    EXPECT_EQ(QColor(window.pixel(150, 250)), QColor(0xF0, 0xF0, 0xF0));
}

TEST(Window, ControlsCanBeNamedForAssistiveTechnology)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->Edit2->SetAccessibleName("sum, units");
    EXPECT_EQ(QtWidget(*form->Edit2)->accessibleName(), "sum, units");
}

TEST(Window, KeysThatAnEditBoxLeavesDoNotScrollTheForm)
{
    std::unique_ptr<TTestForm> form = TestForm();
    ASSERT_TRUE(form);
    form->SetClientWidth(150);
    form->SetClientHeight(120);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindow(*form)));
    QScrollBar* bar = QtScrollArea(*form)->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    form->Edit1->SetFocus();
    const int before = bar->value();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up})
        QTest::keyClick(QtWidget(*form->Edit1), key);
    EXPECT_EQ(bar->value(), before);
}
