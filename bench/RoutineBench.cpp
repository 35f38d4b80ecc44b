// Cost of one runner update with many routines waiting (the drains and collection loops of
// a busy compound), and of starting a short routine.
#include <benchmark/benchmark.h>

#include "engine/routine/RoutineRunner.h"

using namespace engine;

namespace {
Routine Waiter(int* steps) {
    for (;;) {
        co_await WaitRealtime(0.1f);
        ++*steps;
    }
}
Routine Short(int* steps) {
    ++*steps;
    co_await NextFrame{};
}
}  // namespace

static void BM_RoutineUpdate(benchmark::State& state) {
    RoutineRunner runner;
    int steps = 0;
    for (int i = 0; i < state.range(0); ++i) runner.Start(Waiter(&steps));
    for (auto _ : state) runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineUpdate)->Arg(100)->Arg(1000);

static void BM_RoutineStartAndFinish(benchmark::State& state) {
    RoutineRunner runner;
    int steps = 0;
    for (auto _ : state) {
        runner.Start(Short(&steps));
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_RoutineStartAndFinish);
