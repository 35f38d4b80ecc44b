// One frame of combat: 10 weapons each searching the nearest of 300 enemies in reach, the
// physics step with 200 bullets in flight among them, and the bullet factory's tick; bullets
// that hit or expire are fired again so the flight count stays at 200.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ScenePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/base/DamageData.h"
#include "game/base/IAttackTarget.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/DefenceLayers.h"
#include "game/defence/SmallBullet.h"
#include "game/defence/WeaponSystem.h"

namespace {

using engine::Vec3;

// Stands in for an enemy that never dies: Alive() is constant and damage only bumps the counter,
// so the crowd keeps its full size however long the run lasts.
struct BenchTarget : engine::Component, game::IAttackTarget {
    int hits = 0;
    engine::Transform* Point() override { return &GetTransform(); }
    bool Alive() const override { return true; }
    void TakeDamage(const game::DamageData&) override { ++hits; }
    game::TargetType TargetType() const override { return game::TargetType::Unit; }
    game::SideType SideType() const override { return game::SideType::Enemy; }
};

void BM_DefenceFrame(benchmark::State& state) {
    const int weaponCount = 10, enemyCount = 300, inFlight = 200;
    engine::Scene scene;
    engine::PhysicsWorld world(scene);
    game::BulletFactory::SetUpLayers(world);
    game::BulletFactory bullets;
    game::WeaponSystem weapons;
    weapons.Construct(&world);
    // The callback builds one bullet and holds references to the locals here, so the factory is
    // declared before the pool and outlives it.
    engine::ScenePool<engine::Component> pool(scene, "Bullets", inFlight, [&](engine::GameObject& group) {
        engine::GameObject* o = group.CreateChild("Bullet");
        auto* body = o->AddComponent<engine::Rigidbody>();
        auto* c = o->AddComponent<engine::SphereCollider>(0.15f);
        c->SetIsTrigger(true);
        c->SetLayer(game::BulletLayer);
        auto* b = o->AddComponent<game::SmallBullet>();
        b->SetParts(body, c);
        // Body, collider and factory are handed over before Init().
        b->SetFactory(&bullets);
        b->Init();
        return static_cast<engine::Component*>(b);
    });
    // Pool and factory refer to each other, so this link is made once both exist; fire() spawns
    // through it.
    bullets.Construct(&pool);

    // Enemies spread over a 120 x 120 field, the weapons in its middle.
    std::vector<BenchTarget*> enemies;
    for (int i = 0; i < enemyCount; ++i) {
        engine::GameObject* o = scene.Create("Enemy" + std::to_string(i));
        o->GetTransform().SetPosition(Vec3(engine::Random::Game().Range(-60.0f, 60.0f), 0, engine::Random::Game().Range(-60.0f, 60.0f)));
        o->AddComponent<engine::SphereCollider>(0.5f)->SetLayer(game::EnemyLayer);
        enemies.push_back(o->AddComponent<BenchTarget>());
    }
    std::vector<Vec3> sites;
    // Two staggered rows: x runs from -20 to 16 in steps of 4 and z alternates, so weapon 0 stands
    // at (-20, 0, -3) and weapon 1 at (-16, 0, 3).
    for (int i = 0; i < weaponCount; ++i) sites.push_back(Vec3(-20.0f + 4.0f * i, 0, (i % 2) * 6.0f - 3.0f));
    const game::DamageData damage(1, false);
    int next = 0;
    auto fire = [&] {
        game::SmallBullet* b = bullets.Spawn(game::BulletType::Base);
        const float angle = engine::Random::Game().Range(0.0f, 6.2831853f);
        // Sites take turns: the first 200 shots give each of the ten 20 bullets, and shot 200
        // starts again at site 0.
        b->GetTransform().SetPosition(sites[static_cast<std::size_t>(next++ % weaponCount)] + Vec3(0, 0.5f, 0));
        b->SetDamageData(damage);
        // Sine and cosine give a unit direction, so 30 is the whole speed: half a unit per 1/60
        // step.
        b->Run(Vec3(std::sin(angle), 0, std::cos(angle)), 30.0f);
    };
    for (int i = 0; i < inFlight; ++i) fire();

    const float dt = 1.0f / 60.0f;
    int found = 0;
    for (auto _ : state) {
        // The farthest field corner is about 102 from any site, so a reach of 200 rules out no
        // enemy.
        for (const Vec3& site : sites) found += weapons.TryGetAvailableTarget(site, 200.0f) != nullptr;
        world.Step(dt);
        // The refill after this tick is timed too, so a frame's cost includes respawning the
        // bullets it lost.
        bullets.Tick(dt);
        while (bullets.Items().size() < static_cast<std::size_t>(inFlight)) fire();
    }
    // Keeps the search results in use, so the compiler can't drop them.
    benchmark::DoNotOptimize(found);
    int hits = 0;
    for (BenchTarget* t : enemies) hits += t->hits;
    // Divided by the iteration count: 600 hits in 300 frames show as 2.
    state.counters["hits/frame"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DefenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
