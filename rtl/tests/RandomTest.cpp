#include "rtl/Random.h"

#include <gtest/gtest.h>

#include <vector>

// Pearson's chi-square over `draws` values of `draw()`, each expected in 0..range-1.
template <typename Draw>
static double ChiSquare(int range, int draws, Draw draw)
{
    std::vector<int> counts(static_cast<std::size_t>(range));
    for (int i = 0; i < draws; ++i) {
        const int value = draw();
        EXPECT_GE(value, 0);
        EXPECT_LT(value, range);
        if (value >= 0 && value < range)
            ++counts[static_cast<std::size_t>(value)];
    }
    const double expected = static_cast<double>(draws) / range;
    double chi = 0;
    for (int count : counts)
        chi += (count - expected) * (count - expected) / expected;
    return chi;
}

// Critical values of chi-square at p = 0.001 for 1..9 degrees of freedom.
const double Critical[] = {10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88};

TEST(Random, EveryRangeFrom2To10IsUniform)
{
    SetRandSeed(20261215);
    for (int range = 2; range <= 10; ++range) {
        SCOPED_TRACE(range);
        EXPECT_LT(ChiSquare(range, 200000, [range] { return Random(range); }), Critical[range - 2]);
    }
}

// The same number of draws sees a modulo bias: the generator's own values below 8 taken modulo
// 6 favour 0 and 1 by half again, and the statistic must say so.
TEST(Random, ModuloBiasOfTheGeneratorsOwnValuesIsCaught)
{
    SetRandSeed(20261215);
    EXPECT_GT(ChiSquare(6, 200000, [] { return Random(8) % 6; }), Critical[6 - 2]);
}

TEST(Random, SameSeedSameSequenceAndRandomizeChangesIt)
{
    SetRandSeed(7);
    std::vector<int> first, second, third;
    for (int i = 0; i < 64; ++i)
        first.push_back(Random(10));
    SetRandSeed(7);
    for (int i = 0; i < 64; ++i)
        second.push_back(Random(10));
    Randomize();
    for (int i = 0; i < 64; ++i)
        third.push_back(Random(10));
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

// Randomize seeds from the clock it is given: the same reading, the same sequence.
TEST(Random, RandomizeSeedsFromItsClock)
{
    std::uint64_t now = 5;
    SetRandomizeClock([&now] { return now; });
    auto drawn = [] {
        Randomize();
        std::vector<int> values;
        for (int i = 0; i < 64; ++i)
            values.push_back(Random(10));
        return values;
    };
    const std::vector<int> first = drawn();
    EXPECT_EQ(drawn(), first);
    now = 6;
    EXPECT_NE(drawn(), first);
    SetRandomizeClock(nullptr);  // the real clock again: two readings differ
    EXPECT_NE(drawn(), drawn());
}

TEST(Random, RangeBelowOneGivesZero)
{
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(Random(1), 0);
}
