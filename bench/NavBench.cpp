// Navigation speed: a long path query over a 100 m x 100 m grid, and 500 agents walking
// through the gates of a walled compound to one goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavPathfinder.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

NavGridSettings Field100(float cellSize) {
    NavGridSettings s;
    s.min = {-50, 0, -50};
    s.max = {50, 0, 50};
    s.cellSize = cellSize;
    s.agentRadius = 0.4f;
    return s;
}

// Scattered crates, barrels and rocks.
void Clutter(NavGrid& grid, int count) {
    engine::Random rng(7);
    auto pos = [&] { return rng.Range(-46.0f, 46.0f); };
    auto size = [&] { return rng.Range(0.5f, 2.0f); };
    auto yaw = [&] { return rng.Range(0.0f, 90.0f); };
    for (int i = 0; i < count; ++i) {
        Vec3 c(pos(), 0, pos());
        if (std::fabs(c.x) < 22 && std::fabs(c.z) < 22 && std::fabs(c.x) > 17 && std::fabs(c.z) > 17) continue;
        if (i % 3 == 0)
            grid.AddObstacle(NavObstacle::Circle(c, size() * 0.6f));
        else
            grid.AddObstacle(NavObstacle::Box(c, {size(), 1, size()}, yaw()));
    }
}

// A 40 m square compound with a gate in the middle of each wall and a few buildings inside.
void CompoundWalls(NavGrid& g) {
    const float h = 20.0f, gate = 1.75f;  // half side, half gate width
    for (int side = 0; side < 4; ++side) {
        float yaw = side * 90.0f;
        Quat q = math::Euler(0, yaw, 0);
        for (float s : {-1.0f, 1.0f}) {  // the wall either side of the gate
            Vec3 c = q * Vec3(s * (gate + (h - gate) * 0.5f), 0, h);
            g.AddObstacle(NavObstacle::Box(c, {(h - gate) * 0.5f + 0.3f, 1, 0.3f}, yaw));
        }
    }
    g.AddObstacle(NavObstacle::Box({-9, 0, -9}, {4, 1, 3}));
    g.AddObstacle(NavObstacle::Box({9, 0, 9}, {3, 1, 4}, 30));
    g.AddObstacle(NavObstacle::Circle({9, 0, -9}, 2.5f));
    g.AddObstacle(NavObstacle::Box({-10, 0, 10}, {3, 1, 3}, 45));
}

// Long fences from alternate sides: a path across has to wind through all of them.
void Serpentine(NavGrid& grid) {
    for (int k = -2; k <= 2; ++k)
        grid.AddObstacle(NavObstacle::Box({k % 2 == 0 ? -10.0f : 10.0f, 0, k * 18.0f}, {38, 1, 0.3f}));
}

void RunQueries(benchmark::State& state, const NavGrid& grid, const std::vector<std::pair<Vec3, Vec3>>& ends) {
    NavPathfinder finder;
    NavPath path;
    std::size_t i = 0, expanded = 0, corners = 0;
    double length = 0;
    for (auto _ : state) {
        const auto& e = ends[i++ % ends.size()];
        finder.FindPath(grid, e.first, e.second, path);
        benchmark::DoNotOptimize(path.corners.data());
        expanded += finder.LastExpanded();
        corners += path.corners.size();
        length += path.Length();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["cells"] = grid.CellCount();
    state.counters["jump_points"] = expanded / n;
    state.counters["corners"] = corners / n;
    state.counters["metres"] = length / n;
}

// From the edges of the map into the compound and across it, past some 250 obstacles.
void BM_NavPathAcross100m(benchmark::State& state) {
    NavGrid grid(Field100(static_cast<float>(state.range(0)) / 100.0f));
    CompoundWalls(grid);
    Clutter(grid, 300);
    RunQueries(state, grid,
               {{{-48, 0, -48}, {0, 0, 0}}, {{48, 0, -47}, {-48, 0, 48}}, {{0, 0, -49}, {3, 0, 49}},
                {{-49, 0, 5}, {49, 0, -5}}, {{47, 0, 48}, {-5, 0, 3}}, {{-15, 0, -15}, {48, 0, 48}}});
}
BENCHMARK(BM_NavPathAcross100m)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

// The hard case: a 160 m path winding through five long fences, clutter in between.
void BM_NavPathSerpentine100m(benchmark::State& state) {
    NavGrid grid(Field100(static_cast<float>(state.range(0)) / 100.0f));
    Serpentine(grid);
    Clutter(grid, 300);
    RunQueries(state, grid, {{{-48, 0, -48}, {48, 0, 48}}, {{48, 0, -48}, {-48, 0, 48}}, {{0, 0, -49}, {2, 0, 49}}});
}
BENCHMARK(BM_NavPathSerpentine100m)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

// A door of the compound opening or closing, then the next query: the grid re-rasterises
// the door, and the query rebuilds the islands and the jump table once.
void BM_NavDoorToggleThenQuery(benchmark::State& state) {
    NavGrid grid(Field100(static_cast<float>(state.range(0)) / 100.0f));
    CompoundWalls(grid);
    Clutter(grid, 300);
    auto door = grid.AddObstacle(NavObstacle::Box({0, 0, -20}, {1.75f, 1, 0.3f}));
    NavPathfinder finder;
    NavPath path;
    bool open = false;
    for (auto _ : state) {
        open = !open;
        grid.SetObstacleEnabled(door, !open);
        finder.FindPath(grid, {3, 0, -48}, {0, 0, 0}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_NavDoorToggleThenQuery)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

// The compound and 500 agents starting on a ring outside and heading for its centre, as
// enemies march on a base: through the gates, then settling as a crowd. Planning for a
// new wave is spread over its first frames (the world's planning budget); worst_ms is the
// longest frame seen in the thread's own CPU time (a shared machine that takes the core
// away mid-frame does not count), worst_at the frame of its wave it came in, and
// worst_wall_ms the longest on the wall clock.
struct Compound {
    Scene scene;
    NavWorld world{Field100(0.25f)};
    std::vector<NavAgent*> agents;
    Vec3 goal{0, 0, 0};

    explicit Compound(int floodCellsPerStep = 0) {
        if (floodCellsPerStep > 0) world.SetPlanningBudget(64, floodCellsPerStep);
        CompoundWalls(world.Grid());
        Reset(0);
    }
    void Reset(int wave) {
        // A change far away: every wave starts with a fresh flow field, as after a door moved.
        if (wave > 0) world.Grid().AddObstacle(NavObstacle::Circle({-48, 0, 48 - wave * 2.0f}, 0.3f));
        for (NavAgent* a : agents) scene.Destroy(a->Owner());
        scene.FlushDestroyed();
        agents.clear();
        engine::Random rng(static_cast<std::uint32_t>(11 + wave));
        auto jitter = [&] { return rng.Range(-1.0f, 1.0f); };
        for (int i = 0; i < 500; ++i) {
            float ang = i * (2.0f * math::Pi / 500.0f);
            float r = 36.0f + 8.0f * ((i * 7) % 10) / 10.0f;
            Vec3 p(std::sin(ang) * r + jitter(), 0, std::cos(ang) * r + jitter());
            GameObject* o = scene.Create("enemy");
            o->GetTransform().SetPosition(p);
            auto* a = o->AddComponent<NavAgent>();
            a->SetWorld(&world);
            a->SetRadius(0.4f);
            a->SetSpeed(3.0f + 0.5f * jitter());
            a->SetStoppingDistance(1.5f);
            agents.push_back(a);
        }
    }
    // What the game does each frame for each enemy: aim at the target, then the world moves.
    void Frame() {
        for (NavAgent* a : agents) a->SetDestination(goal);
        world.Step(1.0f / 60.0f);
    }
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Argument: the cells a step's flood may settle; the world's default is 40000, and 12000
// spreads a wave's flood over some ten frames instead of four.
void BM_NavCompound500Agents(benchmark::State& state) {
    Compound c(static_cast<int>(state.range(0)));
    const int framesPerWave = 25 * 60;  // long enough to walk in and settle
    int frame = 0, wave = 0, worstAt = 0;
    double worst = 0, worstWall = 0, sum = 0;
    for (auto _ : state) {
        if (frame == framesPerWave) {
            state.PauseTiming();
            c.Reset(++wave);
            frame = 0;
            state.ResumeTiming();
        }
        const double cpu0 = ThreadCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        c.Frame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = ThreadCpuMs() - cpu0;
        if (cpu > worst) {
            worst = cpu;
            worstAt = frame;
        }
        worstWall = std::max(worstWall, ms);
        sum += ms;
        ++frame;
    }
    int inside = 0;
    for (NavAgent* a : c.agents) {
        Vec3 p = a->GetTransform().Position();
        inside += std::fabs(p.x) < 20 && std::fabs(p.z) < 20;
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_at"] = worstAt;
    state.counters["worst_wall_ms"] = worstWall;
    state.counters["mean_ms"] = sum / static_cast<double>(state.iterations());
    state.counters["inside_at_wave_end"] = inside;
    state.counters["flow_fields_built"] = static_cast<double>(c.world.GetStats().flowFieldsBuilt);
    state.counters["searches"] = static_cast<double>(c.world.GetStats().searches);
}
BENCHMARK(BM_NavCompound500Agents)
    ->ArgName("flood")
    ->Arg(40000)
    ->Arg(12000)
    ->Iterations(3 * 25 * 60)
    ->Unit(benchmark::kMicrosecond);

// Only the first frames of a wave, over and over: where a wave's start spends its time
// (for perf; NavCompound500Agents holds the figure). A far obstacle switched each time
// stands for the change that starts every wave with a fresh flow field.
void BM_NavCompoundWaveStart(benchmark::State& state) {
    Compound c(12000);
    auto far = c.world.Grid().AddObstacle(NavObstacle::Circle({-48, 0, 48}, 0.3f));
    bool on = true;
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        on = !on;
        c.world.Grid().SetObstacleEnabled(far, on);
        c.Reset(0);
        state.ResumeTiming();
        for (int f = 0; f < frames; ++f) c.Frame();
    }
}
BENCHMARK(BM_NavCompoundWaveStart)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
}  // namespace
