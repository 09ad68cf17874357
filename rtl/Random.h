// The program's pseudo-random generator: seeded once from the clock, uniform integers below a range.
#pragma once

#include <cstdint>

// Seeds the generator from a high-resolution clock reading, so that two runs differ.
void Randomize();

// Seeds the generator with a fixed value, so that a run can be repeated.
void SetRandSeed(std::uint64_t seed);

// An integer uniformly distributed over 0..range-1, without modulo bias; 0 when range < 1.
int Random(int range);
