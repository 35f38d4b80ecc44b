// One headless frame of the shipped first level, early on and near its victory, played the
// way its end-to-end test plays it: the ammunition line, the two weapons, the money store
// and the gate's repair zone in turn. What a level leaves behind as it goes (coins, bodies,
// effects) must not make its late frames dearer than its early ones.
//
//   build/bin/stackade-bench --benchmark_filter=FirstLevel
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"

namespace {

struct Visit {
    double t;
    float x, z;
};

// The route: the line's pad, two loads for the west weapon, then rounds of the line, a
// weapon, the store and the gate until the last wave.
std::vector<Visit> Route() {
    const Visit linePad{0, -6, 4}, lineStock{0, -6, 5.9f}, westWeapon{0, -5, 11.4f}, eastWeapon{0, 5, 11.4f},
        store{0, 6, 4}, eastWeaponPad{0, 5, 14}, gateRepair{0, 0, 17};
    std::vector<Visit> route;
    auto go = [&](double t, Visit v) { route.push_back({t, v.x, v.z}); };
    double t = 5.5;
    go(t, linePad);
    t += 6.5;
    for (int trip = 0; trip < 2; ++trip) {
        go(t, lineStock);
        go(t += 7, westWeapon);
        t += 1.5;
    }
    for (int cycle = 0; t < 160; ++cycle) {
        go(t, lineStock);
        go(t += 7, cycle % 2 == 0 ? westWeapon : eastWeapon);
        go(t += 1.5, store);
        t += 2;
        if (cycle == 3) {
            go(t, eastWeaponPad);
            t += 5;
        }
        go(t, gateRepair);
        t += 3;
    }
    return route;
}

void BM_FirstLevelFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    auto prefs = std::filesystem::temp_directory_path() / "stackade-bench-level-prefs.json";
    std::filesystem::remove(prefs);
    game::Game g({STACKADE_DATA_DIR, prefs.string(), {}});
    if (!g.Start()) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    const std::vector<Visit> route = Route();
    std::size_t next = 0;
    long long frame = 0;
    auto step = [&] {
        const double now = static_cast<double>(frame++) * engine::Time::FixedStep;
        std::string why;
        for (; next < route.size() && route[next].t <= now; ++next) g.Teleport(route[next].x, route[next].z, why);
        g.Frame(engine::Time::FixedStep);
    };
    const auto until = static_cast<long long>(static_cast<double>(state.range(0)) / engine::Time::FixedStep);
    while (frame < until) step();
    for (auto _ : state) step();
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}

}  // namespace

// Seconds into the level: the first wave, and the last one a little before the victory.
BENCHMARK(BM_FirstLevelFrame)->Arg(20)->Arg(165)->Iterations(300)->Unit(benchmark::kMicrosecond);
