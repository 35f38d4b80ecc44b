/*
 * Steps a small scene by hand to pin down when a component belongs to an AnimWorld and in which
 * order it is ticked. Counter and Tagged record their Tick calls, so membership shows both in
 * Count() and in what a Step did. The cases cover joining before and after the world exists,
 * leaving through flags or destruction, destruction in the middle of a step, and tearing down
 * scene and world in either order.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct Counter : AnimComponent {
    int ticks = 0;
    float last = 0;
    void Tick(float dt) override {
        ++ticks;
        last = dt;
    }
};
}  // namespace

TEST(AnimWorld, ComponentsJoinWhileLiveAndLeaveWhenDisabledOrDestroyed) {
    Scene scene;
    GameObject* early = scene.Create("early");
    auto* before = early->AddComponent<Counter>();  // live before the world exists
    AnimWorld world(scene);
    GameObject* o = scene.Create("o");
    auto* a = o->AddComponent<Counter>();
    auto* b = o->AddComponent<Counter>();
    b->unscaledTime = true;
    EXPECT_EQ(world.Count(), 3u);
    EXPECT_EQ(AnimWorld::Of(&scene), &world);

    // The first argument is scaled time and the second unscaled, so a sees 0.5 while b, with
    // unscaledTime set, sees 1.0.
    world.Step(0.5f, 1.0f);
    EXPECT_EQ(before->ticks, 1);
    EXPECT_FLOAT_EQ(a->last, 0.5f);
    EXPECT_FLOAT_EQ(b->last, 1.0f);

    a->SetEnabled(false);
    o->SetActive(false);
    world.Step(0.1f);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 1);
    o->SetActive(true);  // b comes back, a stays off by its own flag
    world.Step(0.1f);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 2);

    scene.Destroy(o);
    // The count falls from 3 to 1 at Destroy itself, before FlushDestroyed runs.
    EXPECT_EQ(world.Count(), 1u);
    scene.FlushDestroyed();
    world.Step(0.1f);
    // Four steps have run, and neither the flag changes nor the destruction of o cost this
    // component a tick.
    EXPECT_EQ(before->ticks, 4);
}

TEST(AnimWorld, DestroyingObjectsFromACueHandlerMidStepIsSafe) {
    Scene scene;
    AnimWorld world(scene);
    GameObject* host = scene.Create("host");
    GameObject* victim = scene.Create("victim");
    auto* player = host->AddComponent<ClipPlayer>();
    player->clips = {{"Go", 1.0f, ClipPlayer::WrapMode::Once, {{0.1f, "kill"}, {0.2f, "after"}}}};
    auto* later = victim->AddComponent<Counter>();  // stepped after the player
    std::vector<std::string> cues;
    player->OnCue.Listen([&](const std::string& cue) {
        // Copy the cue first: the calls below destroy the player that raised it.
        cues.push_back(cue);
        scene.DestroyImmediate(victim);  // frees a component still ahead in this step
        scene.DestroyImmediate(host);    // frees the player raising the cue
    });
    (void)later;
    player->Play("Go");
    // This one step covers both cue times, 0.1 and 0.2, yet "after" must not be raised once its
    // player is gone.
    world.Step(0.5f);
    EXPECT_EQ(cues, std::vector<std::string>{"kill"});
    EXPECT_EQ(world.Count(), 0u);
    // Nothing is asserted here: the step just has to get through a world that lost its members
    // during the previous one.
    world.Step(0.5f);
}

TEST(AnimWorld, EitherMayGoFirst) {
    auto scene = std::make_unique<Scene>();
    auto world = std::make_unique<AnimWorld>(*scene);
    auto* ps = scene->Create("fx")->AddComponent<ParticleSystem>();
    world.reset();
    EXPECT_EQ(ps->World(), nullptr);
    scene.reset();

    scene = std::make_unique<Scene>();
    world = std::make_unique<AnimWorld>(*scene);
    scene->Create("fx")->AddComponent<ParticleSystem>();
    scene.reset();
    EXPECT_EQ(world->Count(), 0u);
}

TEST(AnimWorld, ComponentsCyclingBetweenStepsAreTickedOnceEachInTheOrderTheyJoined) {
    // A pool handing effects out and taking them back between frames.
    Scene scene;
    AnimWorld world(scene);
    std::vector<int> order;
    struct Tagged : AnimComponent {
        std::vector<int>* order = nullptr;
        int tag = 0;
        // Dereferences order, so the pointer must be set before the first Step.
        void Tick(float) override { order->push_back(tag); }
    };
    std::vector<Tagged*> fx;
    for (int i = 0; i < 8; ++i) {
        fx.push_back(scene.Create("fx")->AddComponent<Tagged>());
        fx.back()->order = &order;
        fx.back()->tag = i;
    }
    for (int i : {1, 3, 5, 6}) fx[i]->Owner()->SetActive(false);
    fx[3]->Owner()->SetActive(true);  // taken out again: joins at the end
    fx[1]->Owner()->SetActive(true);
    fx[1]->Owner()->SetActive(false);
    // From here fx[7] dangles, which is why the later loops leave index 7 out.
    scene.DestroyImmediate(fx[7]->Owner());
    EXPECT_EQ(world.Count(), 4u);
    world.Step(0.1f);
    // The list went 0 2 4 7 after the first loop, then 0 2 4 7 3; tag 1 joined and left again, and
    // 7 was destroyed.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 3}));

    order.clear();
    // These four are the whole membership, so the world is empty before 5 and 0 join, and 0 now
    // comes after 5.
    for (int i : {0, 2, 4, 3}) fx[i]->Owner()->SetActive(false);
    for (int i : {5, 0}) fx[i]->Owner()->SetActive(true);
    EXPECT_EQ(world.Count(), 2u);
    world.Step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{5, 0}));
}
