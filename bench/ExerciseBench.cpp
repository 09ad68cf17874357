// Engine timings: one fully right check (which draws the next problem) and one draw with its
// display texts. Heap allocations per operation are counted and reported beside the time.
#include "exercise/AdditionExercise.h"
#include "rtl/Random.h"

#include "Allocations.h"

#include <benchmark/benchmark.h>

static void ReportAllocations(benchmark::State& state, long before)
{
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

// The texts of the right answer to the problem on show.
static TAnswerTexts RightAnswer(TAdditionExercise& exercise)
{
    exercise.AddColumns();
    TAnswerTexts texts;
    for (int box = SumDigit1; box <= SumDigit4; ++box)
        texts[static_cast<std::size_t>(box)] = std::to_string(exercise.SumDigits[static_cast<std::size_t>(box)]);
    texts[CarryDigit] = std::to_string(exercise.CarryOut);
    return texts;
}

// Fully right checks: a batch of right answers is prepared up front, so the clock never pauses
// inside the batch.
static void BM_CheckFullyRight(benchmark::State& state)
{
    constexpr int Batch = 4096;
    std::vector<TAnswerTexts> answers(Batch);
    SetRandSeed(2);
    TAdditionExercise exercise;
    exercise.DrawProblem(7, true);
    for (auto& answer : answers) {
        answer = RightAnswer(exercise);
        exercise.CheckAnswer(answer, 7);
    }
    long checks = 0;
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetRandSeed(2);
        exercise.DrawProblem(7, true);
        before -= HeapAllocations();
        state.ResumeTiming();
        for (const auto& answer : answers)
            benchmark::DoNotOptimize(exercise.CheckAnswer(answer, 7));
        state.PauseTiming();
        before += HeapAllocations();
        state.ResumeTiming();
        checks += Batch;
    }
    state.SetItemsProcessed(checks);
    state.counters["ns/check"] = benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/check"] = static_cast<double>(before) / static_cast<double>(checks ? checks : 1);
}
BENCHMARK(BM_CheckFullyRight);

static void BM_DrawAndTexts(benchmark::State& state)
{
    SetRandSeed(3);
    TAdditionExercise exercise;
    const long before = HeapAllocations();
    for (auto _ : state) {
        exercise.DrawProblem(10, true);
        benchmark::DoNotOptimize(exercise.ProblemTexts());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DrawAndTexts);

BENCHMARK_MAIN();
