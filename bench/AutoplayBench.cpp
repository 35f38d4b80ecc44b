// The autoplay player through the first level's opening, two minutes of game time a run, with
// and without the per-second trace: the trace's cost is the difference of the two (the target
// is at most 5 %), and the counter gives the headless real-time factor the balance report
// stands on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/GameStepper.h"
#include "app/InputFeed.h"
#include "app/Tracer.h"
#include "app/autoplay/AutoPlayer.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"

namespace {

constexpr double GameSeconds = 120;

void Play(benchmark::State& state, bool trace) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    const auto dir = std::filesystem::temp_directory_path() / "stackade-bench-autoplay";
    std::filesystem::create_directories(dir);
    double simulated = 0, spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "prefs.json");  // a new game every run
        engine::Random::SeedAll(3);
        game::Game g({STACKADE_DATA_DIR, (dir / "prefs.json").string(), {}});
        if (!g.Start()) {
            state.SkipWithError("the data did not load");
            return;
        }
        app::GameStepper stepper(g);
        app::InputFeed feed(g);
        app::autoplay::AutoPlayer bot(g, feed);
        stepper.BeforeEachStep([&](long long s) { bot.BeforeStep(s); });
        std::optional<app::Tracer> tracer;
        if (trace) {
            tracer.emplace(g, (dir / "trace.jsonl").string());
            stepper.AfterEachStep([&](long long s) { tracer->AfterStep(s); });
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const long long steps = app::GameStepper::StepsIn(GameSeconds);
        for (long long i = 0; i < steps; ++i) stepper.Step();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += GameSeconds;
    }
    state.counters["realtime_factor"] = spent > 0 ? simulated / spent : 0;
}

// What one trace sample costs beside what one step costs, in the middle of a played level
// (a minute of the autoplay player): the trace writes one sample per 60 steps, so its share
// of a run is sample / (60 x step). Measured apart, since a whole run's noise on a busy
// machine is larger than the trace.
void TraceShare(benchmark::State& state, bool sample) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    const auto dir = std::filesystem::temp_directory_path() / "stackade-bench-trace";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "prefs.json");
    engine::Random::SeedAll(3);
    game::Game g({STACKADE_DATA_DIR, (dir / "prefs.json").string(), {}});
    if (!g.Start()) {
        state.SkipWithError("the data did not load");
        return;
    }
    app::GameStepper stepper(g);
    app::InputFeed feed(g);
    app::autoplay::AutoPlayer bot(g, feed);
    stepper.BeforeEachStep([&](long long s) { bot.BeforeStep(s); });
    for (long long i = 0; i < app::GameStepper::StepsIn(60); ++i) stepper.Step();
    app::Tracer tracer(g, (dir / "trace.jsonl").string());
    long long step = 59;  // AfterStep samples on every 60th step
    for (auto _ : state) {
        if (sample)
            tracer.AfterStep(step);
        else
            stepper.Step();
    }
}
void BM_OneStepOfPlay(benchmark::State& state) { TraceShare(state, false); }
void BM_OneTraceSample(benchmark::State& state) { TraceShare(state, true); }

void BM_AutoplayTwoMinutes(benchmark::State& state) { Play(state, false); }
void BM_AutoplayTwoMinutesTraced(benchmark::State& state) { Play(state, true); }

}  // namespace

BENCHMARK(BM_OneStepOfPlay)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_OneTraceSample)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_AutoplayTwoMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AutoplayTwoMinutesTraced)->Unit(benchmark::kMillisecond)->Iterations(5);
