// The program's window built from its embedded layout, with the exercise's digits scripted.
#pragma once

#include "exercise/tests/Scripted.h"
#include "rtl/Random.h"
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"
#include "ui/Unit1.h"
#include "vcl/tests/QtAccess.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline streaming::Form EmbeddedLayout()
{
    const std::optional<std::string_view> resource = streaming::FindResource("TFORM1");
    EXPECT_TRUE(resource.has_value());
    streaming::Result<streaming::Form> layout = streaming::ReadStream(resource.value_or(""));
    EXPECT_TRUE(layout.ok());
    return layout.ok() ? std::move(layout).value() : streaming::Form{};
}

class Window : public testing::Test {
protected:
    // Builds and shows the window; its problems come from the digit source set now.
    void Open()
    {
        TFormBuild<TForm1> build = BuildForm<TForm1>(EmbeddedLayout());
        ASSERT_EQ(build.error, "");
        form = std::move(build.form);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindow(*form)));
    }
    // Builds the window; its first problem is drawn from `digits`, later ones from the script too.
    void Open(std::vector<int> digits)
    {
        Exercise().SetDigitSource(Scripted(std::move(digits)));
        Open();
    }
    void TearDown() override { Exercise().SetDigitSource(::Random); }

    std::vector<TEdit*> ProblemBoxes() const
    {
        return {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6, form->Edit7, form->Edit8};
    }
    std::vector<TEdit*> AnswerBoxes() const { return {form->Edit9, form->Edit10, form->Edit11, form->Edit12, form->Edit16}; }
    static std::vector<std::string> TextsOf(const std::vector<TEdit*>& boxes)
    {
        std::vector<std::string> texts;
        for (const TEdit* box : boxes)
            texts.push_back(box->Text());
        return texts;
    }
    // Types into the answer boxes as the learner would: click, select all, type.
    void TypeAnswer(const std::vector<std::string>& texts)
    {
        const std::vector<TEdit*> boxes = AnswerBoxes();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto* line = static_cast<QLineEdit*>(QtWidget(*boxes[i]));
            QTest::mouseClick(line, Qt::LeftButton);
            line->selectAll();
            if (texts[i].empty())
                QTest::keyClick(line, Qt::Key_Delete);
            else
                QTest::keyClicks(line, QString::fromStdString(texts[i]));
        }
    }
    void ClickCheck() const { QTest::mouseClick(QtWidget(*form->Button1), Qt::LeftButton); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<TForm1> form;
};

using Texts = std::vector<std::string>;
