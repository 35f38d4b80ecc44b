// A game frame on the first level with hundreds of enemies walking from the north edge
// towards the player (every tick, navigation, physics; no drawing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/defence/AIEnemyBoss.h"
#include "game/defence/AIFactory.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"

static void BM_EnemiesWalking(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    auto prefs = std::filesystem::temp_directory_path() / "stackade-bench-enemies-prefs.json";
    game::Game g({STACKADE_DATA_DIR, prefs.string(), {}});
    if (!g.Start()) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    for (int i = 0; i < 300; ++i) g.Frame(engine::Time::FixedStep);  // the helicopter has landed
    auto* ai = g.Installer()->Container().Resolve<game::AIFactory>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        game::AIEnemyBase* e = i % 20 == 19 ? static_cast<game::AIEnemyBase*>(ai->SpawnEnemyBoss()) : ai->SpawnEnemy();
        if (!e) break;
        // Rows along the north edge, beyond the wall.
        e->SetPosition({-40.0f + 80.0f * static_cast<float>(i % 40) / 39.0f, 0.0f, 26.0f + 1.2f * static_cast<float>(i / 40)});
        e->StartAttack(game::TargetType::Player);
    }
    for (int i = 0; i < 30; ++i) g.Frame(engine::Time::FixedStep);  // paths planned
    for (auto _ : state) g.Frame(engine::Time::FixedStep);
    state.counters["enemies"] = static_cast<double>(ai->Enemies().size() + ai->Bosses().size());
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}
// 5 s of play each: the crowd is still on its way.
BENCHMARK(BM_EnemiesWalking)->Arg(300)->Arg(1200)->Iterations(300)->Unit(benchmark::kMicrosecond);
