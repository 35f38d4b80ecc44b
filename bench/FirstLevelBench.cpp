// One headless frame of the shipped first level, early on and near its victory, played the
// way its end-to-end test plays it: the ammunition line, the two weapons, the money store
// and the gate's repair zone in turn. What a level leaves behind as it goes (coins, bodies,
// effects) must not make its late frames dearer than its early ones.
//
// Beside the frame: the heap allocations of each frame over 30 s of waves (after the first
// 30 s of play), and the whole level to its victory in simulated seconds per wall second.
//
//   build/bin/stackade-bench --benchmark_filter=FirstLevel
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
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

// The shipped first level on the route above, one fixed step at a time.
class RoutePlayer {
public:
    RoutePlayer(const char* prefsName)
        : _prefs(std::filesystem::temp_directory_path() / prefsName), _route(Route()) {
        engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
        std::filesystem::remove(_prefs);
        _game = std::make_unique<game::Game>(game::Game::Options{STACKADE_DATA_DIR, _prefs.string(), {}});
        _started = _game->Start();
    }
    ~RoutePlayer() { engine::Log::SetMinimumLevel(engine::Log::Level::Info); }
    bool Started() const { return _started; }
    double Now() const { return static_cast<double>(_frame) * engine::Time::FixedStep; }
    void Step() {
        std::string why;
        for (; _next < _route.size() && _route[_next].t <= Now(); ++_next) _game->Teleport(_route[_next].x, _route[_next].z, why);
        ++_frame;
        _game->Frame(engine::Time::FixedStep);
    }
    void PlayUntil(double seconds) {
        while (Now() < seconds) Step();
    }

private:
    std::filesystem::path _prefs;
    std::vector<Visit> _route;
    std::unique_ptr<game::Game> _game;
    bool _started = false;
    std::size_t _next = 0;
    long long _frame = 0;
};

void BM_FirstLevelFrame(benchmark::State& state) {
    RoutePlayer player("stackade-bench-level-prefs.json");
    if (!player.Started()) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    player.PlayUntil(static_cast<double>(state.range(0)));
    for (auto _ : state) player.Step();
}

// Heap allocations of each frame over 30 s of waves, after the first 30 s of play: the mean
// and the worst frame. A steady frame should make none. STACKADE_ALLOC_TRACE=20 prints
// where they come from.
void BM_FirstLevelWaveAllocations(benchmark::State& state) {
    RoutePlayer player("stackade-bench-alloc-prefs.json");
    if (!player.Started()) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    player.PlayUntil(30);
    const int frames = static_cast<int>(30 / engine::Time::FixedStep);
    std::uint64_t total = 0, worst = 0, over10 = 0;
    for (auto _ : state) {
        const AllocationCounter::Trace trace("30 s of waves");
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t before = AllocationCounter::Count();
            player.Step();
            const std::uint64_t made = AllocationCounter::Count() - before;
            total += made;
            worst = std::max(worst, made);
            over10 += made > 10;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["frames_over_10"] = static_cast<double>(over10);
}

// The level from the landing to its victory at 170 s: simulated seconds per wall second.
void BM_FirstLevelToVictory(benchmark::State& state) {
    double wall = 0;
    for (auto _ : state) {
        RoutePlayer player("stackade-bench-victory-prefs.json");
        if (!player.Started()) {
            state.SkipWithError("the shipped data did not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        player.PlayUntil(170);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sim_per_wall"] = 170.0 * static_cast<double>(state.iterations()) / wall;
}

}  // namespace

// Seconds into the level: the first wave, and the last one a little before the victory.
BENCHMARK(BM_FirstLevelFrame)->Arg(20)->Arg(165)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLevelWaveAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLevelToVictory)->Iterations(3)->Unit(benchmark::kMillisecond);
