// The program's pseudo-random generator: seeded once from the clock, uniform integers below a range.
#pragma once

#include <cstdint>
#include <functional>

// Seeds the generator from a high-resolution clock reading, so that two runs differ.
void Randomize();

// Puts in the clock that Randomize reads, so that a test can see when the program seeds and can
// start it at chosen times; an empty function puts the high-resolution clock back.
void SetRandomizeClock(std::function<std::uint64_t()> clock);

// Seeds the generator with a fixed value, so that a run can be repeated.
void SetRandSeed(std::uint64_t seed);

// An integer uniformly distributed over 0..range-1, without modulo bias; 0 when range < 1.
int Random(int range);
