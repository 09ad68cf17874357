#include "rtl/Random.h"

#include <gtest/gtest.h>

#include <vector>

// Pearson's chi-square over `draws` values of Random(range) from a fixed seed.
static double ChiSquare(int range, int draws)
{
    std::vector<int> counts(static_cast<std::size_t>(range));
    for (int i = 0; i < draws; ++i) {
        const int value = Random(range);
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

TEST(Random, EveryRangeFrom2To10IsUniform)
{
    // Critical values of chi-square at p = 0.001 for 1..9 degrees of freedom.
    const double critical[] = {10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88};
    SetRandSeed(20261215);
    for (int range = 2; range <= 10; ++range) {
        SCOPED_TRACE(range);
        EXPECT_LT(ChiSquare(range, 200000), critical[range - 2]);
    }
}

TEST(Random, ModuloBiasWouldBeCaught)
{
    // A generator taking 3 bits modulo 6 favours 0 and 1 by half again; the same test sees it.
    std::vector<int> counts(6);
    for (int i = 0; i < 60000; ++i)
        ++counts[static_cast<std::size_t>(i % 8 % 6)];
    double chi = 0;
    for (int count : counts)
        chi += (count - 10000.0) * (count - 10000.0) / 10000.0;
    EXPECT_GT(chi, 20.52);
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

TEST(Random, RangeBelowOneGivesZero)
{
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(Random(1), 0);
}
