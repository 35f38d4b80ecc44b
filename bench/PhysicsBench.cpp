// Physics step costs. The trigger pass: N colliders moving every frame over an area that
// grows with N (one per 16 square metres, about a busy compound), half of them triggers,
// every collider listening to its events. The bodies case: N dynamic bodies sliding through
// a field of static walls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A fixed pseudo-random sequence so every run places the same scene.
struct Lcg {
    // Seed shared by each new Lcg, so both benchmarks below start from the same numbers whatever
    // their N.
    std::uint32_t s = 12345u;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so the overflow here is part of the
        // generator.
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; divided by 2^24 the
        // result is at least 0 and stays below 1.
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Indexed by i % 4, in step with shape and trigger flag: triggers fall on layers 6 (the boxes) and
// 9, solid spheres on 8 and 11.
const int kLayers[] = {6, 8, 9, 11};

void BM_PhysicsTriggerPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The side grows with the root of N to hold the density: 1000 colliders get about 126 m, 4000
    // about 253 m.
    const float side = std::sqrt(16.0f * n);
    Scene scene;
    PhysicsWorld world(scene);
    Lcg rng;
    std::vector<Transform*> movers;
    std::vector<Vec3> velocity;
    long events = 0;
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.Create("c");
        o->GetTransform().SetPosition({rng.Range(0, side), 0, rng.Range(0, side)});
        Collider* c;
        if (i % 4 == 0)
            c = o->AddComponent<BoxCollider>(Vec3(rng.Range(1, 3), 2, rng.Range(1, 3)));
        else
            c = o->AddComponent<SphereCollider>(rng.Range(0.3f, 1.0f));
        c->SetIsTrigger(i % 2 == 0);
        c->SetLayer(kLayers[i % 4]);
        c->OnTriggerEnter.Listen([&events](Collider&) { ++events; });
        c->OnTriggerStay.Listen([&events](Collider&) { ++events; });
        c->OnTriggerExit.Listen([&events](Collider&) { ++events; });
        movers.push_back(&o->GetTransform());
        float a = rng.Range(0, 6.2831853f);
        velocity.push_back(Vec3(std::cos(a), 0, std::sin(a)) * rng.Range(1.0f, 6.0f));
    }
    const float dt = 1 / 60.0f;
    auto move = [&] {
        for (int i = 0; i < n; ++i) {
            Vec3 p = movers[i]->Position() + velocity[i] * dt;
            // Only the velocity flips; the position is still stored past the edge, by about 0.1 m
            // at most (6 m/s for 1/60 s), and the next call carries it back in.
            if (p.x < 0 || p.x > side) velocity[i].x = -velocity[i].x;
            if (p.z < 0 || p.z > side) velocity[i].z = -velocity[i].z;
            movers[i]->SetPosition(p);
        }
    };
    // Half a simulated second of warm-up, so the timed steps start with overlaps already under
    // way. The count is cleared afterwards because the rate below divides by timed iterations
    // only.
    for (int i = 0; i < 30; ++i) {
        move();
        world.Step(dt);
    }
    events = 0;
    for (auto _ : state) {
        move();  // not timed: the scene's own cost of moving things
        auto t0 = std::chrono::steady_clock::now();
        world.Step(dt);
        // The benchmark is registered with UseManualTime, so this value is the time reported; each
        // iteration has to set it.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // Contacts are a snapshot after the last step, while events are averaged over the steps and
    // add enter, stay and exit together.
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsTriggerPass)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsSlidingBodies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // N = 100 gives a 40 m side and 3 x 3 walls; N = 1000 gives about 126.5 m and 11 x 11.
    const float side = std::sqrt(16.0f * n);
    Scene scene;
    PhysicsWorld world(scene);
    Lcg rng;
    // Walls on a 12 m lattice, each 6 m long, turned at random.
    for (float x = 6; x < side; x += 12)
        for (float z = 6; z < side; z += 12) {
            GameObject* w = scene.Create("wall");
            w->GetTransform().SetPosition({x, 1, z});
            w->GetTransform().SetEulerAngles({0, rng.Range(0, 180), 0});
            w->AddComponent<BoxCollider>(Vec3(6, 2, 0.5f));
        }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.Create("unit");
        o->GetTransform().SetPosition({rng.Range(0, side), 0, rng.Range(0, side)});
        auto* rb = o->AddComponent<Rigidbody>();
        auto* c = o->AddComponent<CapsuleCollider>(0.4f, 1.8f);
        // Half the 1.8 m height, so the capsule stands on its object's origin instead of being
        // centred on it.
        c->SetCenter({0, 0.9f, 0});
        float a = rng.Range(0, 6.2831853f);
        rb->SetVelocity(Vec3(std::cos(a), 0, std::sin(a)) * 6.0f);
        bodies.push_back(rb);
    }
    const float dt = 1 / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            // A quarter turn about the vertical: (6, 0, 0) becomes (0, 0, 6). A body that hits
            // nothing walks a 6 m square and is back after 240 frames, so the crowd stays among
            // the walls. The current speed is kept, not restored to 6.
            for (Rigidbody* rb : bodies) rb->SetVelocity({-rb->Velocity().z, 0, rb->Velocity().x});
            state.ResumeTiming();
        }
        world.Step(dt);
    }
}
BENCHMARK(BM_PhysicsSlidingBodies)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
