// The game's own work in one frame (every tick, physics, tweens, navigation, layout; no
// drawing), on the shipped first level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"

static void BM_GameFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    auto prefs = std::filesystem::temp_directory_path() / "stackade-bench-prefs.json";
    game::Game g({STACKADE_DATA_DIR, prefs.string(), {}});
    if (!g.Start()) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) g.Frame(engine::Time::FixedStep);  // past loading and first spawns
    for (auto _ : state) g.Frame(engine::Time::FixedStep);
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
