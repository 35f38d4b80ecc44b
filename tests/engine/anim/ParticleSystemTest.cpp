/*
 * Checks how a ParticleSystem emits, ages and clears its particles, mostly by counting them after
 * known amounts of time. The fixture switches off automatic play and steady emission, so particles
 * come from what a test sets up: bursts, a rate or Emit. Cycles last 1 s and particles 0.5 s
 * unless a test changes that, and the expected counts follow from these two numbers. The last test
 * looks at the particles themselves instead, comparing positions and velocities.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct ParticleFixture : ::testing::Test {
    Scene scene;
    AnimWorld world{scene};
    GameObject* obj = scene.Create("fx");
    ParticleSystem* fx = obj->AddComponent<ParticleSystem>();

    void SetUp() override {
        fx->playOnAwake = false;
        fx->rateOverTime = 0;
        fx->duration = 1;
        fx->startLifetime = 0.5f;
    }
    void Run(float seconds, float dt = 0.05f) {
        // The small margin keeps rounding in the summed t from adding a step: 0.5 s at 0.05 is
        // meant to be ten steps.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
};
}  // namespace

TEST_F(ParticleFixture, BurstsFireOncePerCycle) {
    // Longer than the whole test, so no particle expires and the counts simply add up.
    fx->startLifetime = 10;
    fx->bursts = {{0.0f, 5}, {0.5f, 3}, {2.0f, 100}};  // the last lies beyond the cycle
    fx->Play();
    world.Step(0.05f);
    EXPECT_EQ(fx->ParticleCount(), 5);
    Run(0.9f);
    EXPECT_EQ(fx->ParticleCount(), 8);
    Run(1.0f);  // second cycle
    EXPECT_EQ(fx->ParticleCount(), 16);
    world.Step(2.5f);  // one step over two and a half cycles
    // The clock goes from 1.95 to 4.45: two whole cycles give 8 each, and the fifth has reached
    // its burst at 0 but not the one at 0.5.
    EXPECT_EQ(fx->ParticleCount(), 16 + 8 + 8 + 5);
}

TEST_F(ParticleFixture, RateEmitsEvenlyAndParticlesExpireAtTheirLifetime) {
    fx->rateOverTime = 20;
    fx->Play();
    Run(0.5f);
    // 20 per second for 0.5 s makes 10, and the oldest have not yet used up their 0.5 s.
    EXPECT_EQ(fx->ParticleCount(), 10);
    fx->Stop();  // stop emitting: the live ones fade out on their own
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());
    for (auto& p : fx->Particles()) EXPECT_LT(p.age, p.lifetime);
    Run(0.5f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleFixture, StopAndClearVersusClear) {
    fx->bursts = {{0.0f, 10}};
    fx->Play();
    world.Step(0.1f);
    fx->Clear();  // particles gone, still playing
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_TRUE(fx->IsPlaying());
    // Clear left the emission clock running, so this step goes from 0.1 to 1.1 and crosses the
    // burst at 1.0. Those particles are 0.1 s old when counted.
    world.Step(1.0f);
    EXPECT_EQ(fx->ParticleCount(), 10);  // next cycle's burst
    fx->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
    fx->Emit(3);  // emitting by hand works while stopped
    world.Step(0.1f);
    EXPECT_EQ(fx->ParticleCount(), 3);
}

TEST_F(ParticleFixture, OneShotPlaysOnceThenStopsWhenItsParticlesDie) {
    fx->looping = false;
    fx->bursts = {{0.0f, 4}};
    fx->maxParticles = 3;  // the pool caps the burst
    fx->Play();
    Run(0.3f);
    EXPECT_EQ(fx->ParticleCount(), 3);
    // At 1.3 s the single 1 s cycle is over and the particles, born at 0, are past their 0.5 s.
    Run(1.0f);
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_FALSE(fx->IsPlaying());
    Run(1.0f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    // Play after a finished run starts a new cycle, so the burst at 0 fires again.
    fx->Play();
    world.Step(0.05f);
    EXPECT_EQ(fx->ParticleCount(), 3);
}

TEST_F(ParticleFixture, PlayOnAwakeAndChildrenFollowTheRoot) {
    GameObject* part = obj->CreateChild("sparks");
    auto* child = part->AddComponent<ParticleSystem>();
    // With its own automatic play off, the child can only have been started by the root's Play.
    child->playOnAwake = false;
    child->rateOverTime = 0;
    child->bursts = {{0.0f, 2}};
    fx->Play();
    EXPECT_TRUE(child->IsPlaying());
    world.Step(0.1f);
    EXPECT_EQ(child->ParticleCount(), 2);
    fx->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_EQ(child->ParticleCount(), 0);

    child->playOnAwake = true;
    // Switching the child off and on triggers its own playOnAwake, without the root being played.
    part->SetActive(false);
    part->SetActive(true);
    EXPECT_TRUE(child->IsPlaying());
    world.Step(0.1f);
    EXPECT_EQ(child->ParticleCount(), 2);
}

TEST_F(ParticleFixture, MotionShapesSpacesAndDeterminism) {
    fx->startLifetime = 10;
    fx->startSpeed = ParticleSystem::Range(1, 3);
    fx->shape = ParticleSystem::ShapeType::Cone;
    // With no angle and no radius the particles start at the object's position and fly along z, so
    // velocity.z is the start speed and gravity shows in y alone.
    fx->angle = 0;
    fx->radius = 0;
    fx->gravityModifier = 1;
    obj->GetTransform().SetPosition({5, 0, 0});
    fx->simulationSpace = ParticleSystem::SimulationSpace::World;
    auto sample = [&] {
        fx->Clear();
        // The same seed before each Emit makes both runs draw the same speeds, so their positions
        // can be compared exactly.
        Random::SeedAll(7);
        fx->Emit(4);
        world.Step(0.5f);
        // Returns a copy, since the next sample clears the system's own particles.
        return std::vector<ParticleSystem::Particle>(fx->Particles().begin(), fx->Particles().end());
    };
    auto a = sample();
    auto b = sample();
    ASSERT_EQ(a.size(), 4u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        float speed = a[i].velocity.z;
        EXPECT_GE(speed, 1.0f);
        EXPECT_LE(speed, 3.0f);
        EXPECT_FLOAT_EQ(a[i].position.x, 5.0f);  // world space: born at the object
        EXPECT_NEAR(a[i].velocity.y, -9.81f * 0.5f, 1e-4f);
    }

    fx->simulationSpace = ParticleSystem::SimulationSpace::Local;
    fx->shape = ParticleSystem::ShapeType::Sphere;
    fx->radius = 2;
    fx->gravityModifier = 0;
    fx->Clear();
    fx->Emit(50);
    // No step has run since Emit, so these are birth positions. They are relative to the object:
    // its x of 5 would otherwise put them outside the radius of 2.
    for (auto& p : fx->Particles()) EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
}
