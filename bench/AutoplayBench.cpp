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
        state.PauseTiming();
    }
    state.counters["realtime_factor"] = spent > 0 ? simulated / spent : 0;
}

void BM_AutoplayTwoMinutes(benchmark::State& state) { Play(state, false); }
void BM_AutoplayTwoMinutesTraced(benchmark::State& state) { Play(state, true); }

}  // namespace

BENCHMARK(BM_AutoplayTwoMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AutoplayTwoMinutesTraced)->Unit(benchmark::kMillisecond)->Iterations(5);
