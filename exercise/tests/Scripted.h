// A digit source that replays a fixed draw sequence, so a test can pick every digit.
#pragma once

#include "exercise/AdditionExercise.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline TAdditionExercise::DigitSource Scripted(std::vector<int> digits)
{
    auto script = std::make_shared<std::vector<int>>(std::move(digits));
    auto next = std::make_shared<std::size_t>(0);
    return [script, next](int range) {
        if (*next >= script->size()) {
            ADD_FAILURE() << "draw script exhausted";
            return 0;
        }
        const int digit = (*script)[(*next)++];
        EXPECT_LT(digit, range) << "scripted digit outside the base";
        return digit;
    };
}

// An exercise whose first problem is drawn from `digits` (upper number, then lower).
inline TAdditionExercise ExerciseWith(int base, std::vector<int> digits, bool order = false)
{
    TAdditionExercise exercise(Scripted(std::move(digits)));
    exercise.DrawProblem(base, order);
    return exercise;
}
