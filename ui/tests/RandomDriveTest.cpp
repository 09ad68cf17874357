// Thousands of random learner actions on the real window, each followed by the window's rules:
// digits below the base, a check empties exactly the wrong boxes, a right answer brings a new
// problem. The test command drives from one fixed seed, so it gives one verdict; the seed is
// printed, RANDOM_DRIVE_SEED=N replays a run, RANDOM_DRIVE_SEED=random explores from a new seed
// each run, and RANDOM_DRIVE_STEPS=N sets its length.
#include "Window.h"

#include <QClipboard>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

namespace {

// Plays a random learner against the window and predicts the outcome of each action from what the
// boxes show. One generator, seeded in SetUp, supplies both the actions and the digits of the
// problems, so a seed fixes the whole sequence. Each step performs one action, whose own
// assertions compare the state before and after, and then the general rules are checked. The
// running count of digits drawn tells whether a new problem appeared.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

constexpr std::uint64_t FixedSeed = 20261215;

// With "random" each call gives a different seed, so SetUp calls this once and keeps the result
// for the printed line and the traces.
std::uint64_t DriveSeed()
{
    const char* value = std::getenv("RANDOM_DRIVE_SEED");
    if (value && std::string_view(value) == "random")
        return std::random_device{}();
    return FromEnvironment("RANDOM_DRIVE_SEED", FixedSeed);
}

// Adding, removing or reordering a call that uses the generator changes everything after it, so a
// seed noted earlier then replays a different run.
class RandomDrive : public Window {
protected:
    void SetUp() override
    {
        seed = DriveSeed();
        std::cout << "random drive seed " << seed << " (replay with RANDOM_DRIVE_SEED=" << seed << ")\n";
        RecordProperty("seed", std::to_string(seed));
        random.seed(seed);
        // The problems come from the test's own generator, so that the seed replays them too.
        Exercise().SetDigitSource([this](int range) {
            // A problem takes eight digits, so this count rises by 8 for each new one. Check and
            // ChangeBase compare it before and after their action.
            ++draws;
            return std::uniform_int_distribution<int>(0, range - 1)(random);
        });
        Open();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    // Item 0 is base 2 and item 8 is base 10.
    int Base() const { return form->RadioGroup1->ItemIndex() + 2; }

    // The problem's digits as shown: a blank box is a leading zero.
    std::vector<int> ShownDigits() const
    {
        // Indexes 0 to 3 are the first number and 4 to 7 the second, each with its highest digit
        // first.
        std::vector<int> digits;
        for (const std::string& text : TextsOf(ProblemBoxes()))
            digits.push_back(text.empty() ? 0 : text[0] - '0');
        return digits;
    }

    // The right texts of the answer boxes, sum positions 1..4 then the carry out.
    Texts RightAnswer() const
    {
        const std::vector<int> digits = ShownDigits();
        Texts answer(5);
        int carry = 0;
        // Adds from the lowest digit up. In base 5, 1234 + 1234 starts with 4 + 4 = 8, which gives
        // 3 and carry 1; the whole answer is 3, 0, 2, 3 and carry 0. Two digits and a carry stay
        // below twice the base, so the carry is never more than 1.
        for (int position = 3; position >= 0; --position) {
            const int sum = digits[static_cast<std::size_t>(position)] + digits[static_cast<std::size_t>(position + 4)] + carry;
            carry = sum >= Base() ? 1 : 0;
            answer[static_cast<std::size_t>(position)] = std::to_string(sum - carry * Base());
        }
        answer[4] = std::to_string(carry);
        return answer;
    }

    std::string RandomText()
    {
        // Mixes plain digits with texts that a lenient number reader might accept, such as " 5"
        // and "+1", and with very long ones. The default case gives a right text from a random
        // position, which may land in another position's box.
        switch (Pick(8)) {
        case 0: return std::string(1, static_cast<char>('0' + Pick(10)));
        case 1: return std::to_string(Pick(100));
        case 2: return "";
        case 3: return Pick(2) ? " 5" : "+1";
        case 4: return "\u010d\u00e1\u0663";  // Slovak letters and an Arabic-Indic three
        case 5: return "x";
        case 6: return std::string(static_cast<std::size_t>(1000 + Pick(20000)), static_cast<char>('0' + Pick(10)));
        default: return RightAnswer()[static_cast<std::size_t>(Pick(5))];
        }
    }

    // Puts a text into a box as the learner would: typed, or pasted when it is long.
    void Enter(TEdit* box, const std::string& text)
    {
        QWidget* line = QtWidget(*box);
        QTest::mouseClick(line, Qt::LeftButton);
        // Select all and delete clear the old text first, so the box ends up holding just the new
        // one.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        // The size is in bytes; the three letters outside ASCII take six and are still typed.
        // Pasting spares up to 20999 separate key events.
        if (text.size() > 16) {
            QApplication::clipboard()->setText(QString::fromStdString(text));
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Key events with their text, so that letters outside ASCII come in as typed.
            for (const QChar character : QString::fromStdString(text))
                QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    void Check()
    {
        // Everything the prediction needs is read before the button is pressed, because the check
        // changes the boxes.
        const std::vector<int> problem = ShownDigits();
        const Texts typed = TextsOf(AnswerBoxes());
        const Texts right = RightAnswer();
        Texts expected(5);
        bool allRight = true;
        for (std::size_t box = 0; box < 5; ++box) {
            const bool digit = typed[box].size() == 1 && typed[box][0] >= '0' && typed[box][0] <= '9';
            // Anything but a single ASCII digit counts as 0. Where 0 is right, a blank or "x" is
            // therefore accepted and the box then shows "0"; where 3 is right, it is emptied.
            const std::string normalised = digit ? typed[box] : "0";
            if (normalised == right[box])
                expected[box] = normalised;
            else
                allRight = false;
        }
        const int drawsBefore = draws;
        switch (Pick(3)) {
        case 0: ClickCheck(); break;
        case 1: form->Button1->SetFocus(); Press(Qt::Key_Return); break;
        default: form->Button1->SetFocus(); Press(Qt::Key_Space); break;
        }
        if (allRight) {
            ++rightAnswers;
            ASSERT_EQ(TextsOf(AnswerBoxes()), Texts(5)) << "a right answer leaves all five boxes empty";
            ASSERT_EQ(draws, drawsBefore + 8) << "a right answer brings a new problem";
        } else {
            ASSERT_EQ(TextsOf(AnswerBoxes()), expected) << "exactly the wrong boxes are emptied";
            ASSERT_EQ(ShownDigits(), problem) << "a wrong answer keeps the problem";
            ASSERT_EQ(draws, drawsBefore);
        }
    }

    void ChangeBase()
    {
        const int before = form->RadioGroup1->ItemIndex();
        const Texts answers = TextsOf(AnswerBoxes());
        const int drawsBefore = draws;
        if (Pick(2)) {
            QTest::mouseClick(QtRadioItem(*form->RadioGroup1, Pick(9)), Qt::LeftButton);
        } else {
            form->RadioGroup1->SetFocus();
            const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
            Press(keys[Pick(4)]);
        }
        // Clicking the item already selected changes nothing, and then no digits may be drawn.
        const bool changed = form->RadioGroup1->ItemIndex() != before;
        ASSERT_EQ(draws, drawsBefore + (changed ? 8 : 0));
        ASSERT_EQ(TextsOf(AnswerBoxes()), answers) << "a change of base leaves the answers alone";
        const std::vector<int> digits = ShownDigits();
        if (changed) {
            // Only the leading digits of the two numbers are compared.
            ASSERT_GE(digits[0], digits[4]) << "the order rule after a change of base";
        }
    }

    void InvariantsHold()
    {
        ASSERT_EQ(Exercise().Base, Base());
        const Texts texts = TextsOf(ProblemBoxes());
        for (std::size_t number = 0; number < 2; ++number) {
            // Stays true until the number's first shown digit. Blank, blank, 3, 0 passes; a blank
            // after the 3 fails, and so does a 0 shown before it. The last position must always
            // show a digit, so zero is three blanks and a 0.
            bool leading = true;
            for (std::size_t position = 0; position < 4; ++position) {
                const std::string& text = texts[number * 4 + position];
                if (text.empty()) {
                    ASSERT_TRUE(leading && position < 3) << "only leading zeros are blank";
                    continue;
                }
                ASSERT_EQ(text.size(), 1u);
                ASSERT_LT(text[0] - '0', Base()) << "a digit at or above the base";
                ASSERT_FALSE(leading && text == "0" && position < 3) << "a leading zero is shown";
                leading = false;
            }
        }
    }

    std::uint64_t seed = 0;
    std::mt19937_64 random;
    // Never reset during a run, so only differences between two readings mean anything.
    int draws = 0;
    int rightAnswers = 0;
};

}  // namespace

TEST_F(RandomDrive, TheWindowKeepsItsRulesUnderRandomUse)
{
    const auto steps = FromEnvironment("RANDOM_DRIVE_STEPS", 3000);
    int checks = 0;
    for (std::uint64_t step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + " of seed " + std::to_string(seed));
        // Out of ten, three steps change one answer box and three press the button; the other four
        // actions get one each.
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2: {
            TEdit* box = AnswerBoxes()[static_cast<std::size_t>(Pick(5))];
            const std::string text = RandomText();
            Enter(box, text);
            ASSERT_EQ(box->Text(), text) << "the answer box did not take the text";
            break;
        }
        case 3: {
            // Only fills the boxes. The answer is judged when a later step checks, unless another
            // step has altered it or the problem by then.
            const Texts right = RightAnswer();
            for (std::size_t box = 0; box < 5; ++box)
                Enter(AnswerBoxes()[box], right[box]);
            break;
        }
        case 4: {
            const Texts problem = TextsOf(ProblemBoxes());
            Enter(ProblemBoxes()[static_cast<std::size_t>(Pick(8))], RandomText());
            ASSERT_EQ(TextsOf(ProblemBoxes()), problem) << "typing into a problem box";
            break;
        }
        case 5: ASSERT_NO_FATAL_FAILURE(ChangeBase()); break;
        case 6: {
            const Texts answers = TextsOf(AnswerBoxes());
            const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Return};
            // The click moves the focus into an answer box, so that Return is pressed away from
            // the button.
            QTest::mouseClick(QtWidget(*AnswerBoxes()[static_cast<std::size_t>(Pick(5))]), Qt::LeftButton);
            Press(keys[Pick(4)]);
            ASSERT_EQ(TextsOf(AnswerBoxes()), answers) << "a key outside the button checked";
            break;
        }
        default: ASSERT_NO_FATAL_FAILURE(Check()); ++checks; break;
        }
        ASSERT_NO_FATAL_FAILURE(InvariantsHold());
    }
    std::cout << steps << " steps, " << checks << " checks, " << rightAnswers << " of them right\n";
    // Without a right answer the new-problem branch of Check would have gone untested, so such a
    // run does not pass.
    EXPECT_GT(rightAnswers, 0) << "the drive never reached a right answer";
}
