/*
 * Keeps one generator for the whole program and draws bounded integers from it. Seeding replaces
 * its entire state, either with a given value or with a reading of the replaceable clock. All
 * callers of Random share the one sequence, so an extra draw anywhere shifts the later results.
 */
#include "rtl/Random.h"

#include <chrono>
#include <utility>

namespace {

// xoshiro256** (public domain algorithm), seeded through splitmix64.
struct Generator {
    std::uint64_t s[4] = {};

    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Seed(std::uint64_t value)
    {
        for (auto& word : s) {
            // Stepping before mixing gives four different inputs to a one-to-one mix, so the words
            // differ and the state cannot be all zero, where Next would return 0 forever.
            value += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = RotateLeft(s[3], 45);
        return result;
    }
};

Generator& TheGenerator()
{
    // Unseeded runs are still repeatable: the platform's generator also starts from seed 0.
    static Generator g = [] {
        Generator fresh;
        fresh.Seed(0);
        return fresh;
    }();
    return g;
}

std::uint64_t ClockTicks()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::function<std::uint64_t()>& TheClock()
{
    static std::function<std::uint64_t()> clock = ClockTicks;
    return clock;
}

}  // namespace

void Randomize() { TheGenerator().Seed(TheClock()()); }

void SetRandomizeClock(std::function<std::uint64_t()> clock)
{
    // Calling an empty std::function would throw in Randomize.
    TheClock() = clock ? std::move(clock) : ClockTicks;
}

void SetRandSeed(std::uint64_t seed) { TheGenerator().Seed(seed); }

int Random(int range)
{
    if (range < 1)
        return 0;
    // Lemire's multiply-and-shift with rejection: exact uniformity over 0..range-1.
    const auto bound = static_cast<std::uint32_t>(range);
    // This is 2^32 mod bound, the count of surplus draws. For range 10 it is 6: x = 429496730
    // gives product 4294967300, whose low half 4 is below 6, so x is drawn again.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const auto x = static_cast<std::uint32_t>(TheGenerator().Next() >> 32);
        const std::uint64_t product = std::uint64_t{x} * bound;
        if (static_cast<std::uint32_t>(product) >= threshold)
            return static_cast<int>(product >> 32);
    }
}
