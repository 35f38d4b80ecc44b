// Hand-out and return of pooled objects: the steady-play path of bullets, items and timers.
#include <benchmark/benchmark.h>

#include "engine/pool/Pool.h"
#include "engine/pool/ScenePool.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Reset is empty so that the component adds no work of its own to the figures.
struct Item : Component {
    void Reset() override {}
};
struct Record : Lifetime {
    int a = 0;
    // Takes the one int that Spawn is given in the plain pool benchmark.
    void Reinitialize(int v) { a = v; }
};
}  // namespace

static void BM_ScenePoolSpawnDespawn(benchmark::State& state) {
    Scene scene;
    ScenePool<Item> pool(scene, "Items", 25, [](GameObject& group) {
        // Each item is two objects, the component's own and a nested child, built under the group
        // object handed in.
        GameObject* o = group.CreateChild("Item");
        o->CreateChild("Model");
        return o->AddComponent<Item>();
    });
    for (auto _ : state) {
        // The item goes back before the next is asked for, so at most one is out at a time and the
        // loop measures reuse.
        Item* item = pool.Spawn();
        benchmark::DoNotOptimize(item);
        pool.Despawn(item);
    }
}
BENCHMARK(BM_ScenePoolSpawnDespawn);

static void BM_PlainPoolSpawnDespawn(benchmark::State& state) {
    Pool<Record> pool("Records", 100);
    int i = 0;
    for (auto _ : state) {
        Record* r = pool.Spawn(++i);
        benchmark::DoNotOptimize(r);
        pool.Despawn(r);
    }
}
BENCHMARK(BM_PlainPoolSpawnDespawn);
