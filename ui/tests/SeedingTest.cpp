// When the window seeds the generator: once, as it is created, and never on a change of base.
// The clock Randomize reads is the test's own, so every seeding is seen and its time chosen.
#include "Window.h"

#include <cstdint>

namespace {

class Seeding : public Window {
protected:
    void SetUp() override
    {
        SetRandomizeClock([this] {
            ++readings;
            return now;
        });
        Exercise().SetDigitSource(::Random);
    }
    void TearDown() override
    {
        SetRandomizeClock(nullptr);
        Window::TearDown();
    }

    // The first problem of a window started at `time`, from a generator in the same state each
    // time, so that only the seeding can tell two starts apart.
    Texts FirstProblemAt(std::uint64_t time)
    {
        form.reset();
        SetRandSeed(1);
        now = time;
        Open();
        return TextsOf(ProblemBoxes());
    }

    std::uint64_t now = 0;
    int readings = 0;
};

}  // namespace

TEST_F(Seeding, OnceWhenTheWindowIsCreatedAndNeverOnAChangeOfBase)
{
    Open();
    EXPECT_EQ(readings, 1) << "seedings while the window was created";
    for (const int item : {0, 8, 4, 3}) {
        QTest::mouseClick(QtRadioItem(*form->RadioGroup1, item), Qt::LeftButton);
        ASSERT_EQ(form->RadioGroup1->ItemIndex(), item);
    }
    form->RadioGroup1->SetFocus();
    Press(Qt::Key_Down);
    ClickCheck();
    EXPECT_EQ(readings, 1) << "seedings after changes of base and a check";
}

TEST_F(Seeding, StartsAtDifferentTimesDrawDifferentFirstProblems)
{
    const Texts first = FirstProblemAt(1'765'800'000'000'000'000);
    const Texts later = FirstProblemAt(1'765'800'000'000'000'001);
    EXPECT_NE(first, later);
    EXPECT_EQ(FirstProblemAt(1'765'800'000'000'000'000), first) << "the same time, the same problem";
}
