#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/pool/Pool.h"
#include "engine/pool/ScenePool.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct Bullet : Component {
    int resets = 0;
    float speed = 0;
    int* destroyedCount = nullptr;
    void Reset() override { ++resets; }
    void Reset(float s) {
        ++resets;
        speed = s;
    }
    void OnDestroy() override {
        if (destroyedCount) ++*destroyedCount;
    }
};
struct Trail : Component {};

// A factory like the game's: a small template instantiated under the group.
struct Fixture : testing::Test {
    int made = 0;
    int destroyed = 0;  // outlives the scene, whose teardown still reports
    Scene scene;
    ScenePool<Bullet>::Factory Factory() {
        return [this](GameObject& group) {
            GameObject* o = group.CreateChild("Bullet" + std::to_string(made++));
            o->CreateChild("Trail")->AddComponent<Trail>();
            auto* b = o->AddComponent<Bullet>();
            b->destroyedCount = &destroyed;
            return b;
        };
    }
};
using ScenePoolTest = Fixture;
}  // namespace

TEST_F(ScenePoolTest, GrowsPastInitialSizeAndResetsOnEveryHandOut) {
    ScenePool<Bullet> pool(scene, "Bullets", 2, Factory());
    ASSERT_NE(pool.Group(), nullptr);
    EXPECT_EQ(pool.Group()->Name(), "Bullets");
    EXPECT_EQ(pool.InactiveCount(), 2u);
    EXPECT_EQ(pool.Group()->ChildCount(), 2u);
    EXPECT_FALSE(pool.Group()->Child(0)->ActiveSelf());

    std::vector<Bullet*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Spawn(5.0f + i));
    EXPECT_EQ(made, 3);  // one more than the initial size, made on demand
    EXPECT_EQ(pool.ActiveCount(), 3u);
    EXPECT_EQ(pool.TotalCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(out[i]->Owner()->ActiveInHierarchy());
        EXPECT_EQ(out[i]->resets, 1);
        EXPECT_FLOAT_EQ(out[i]->speed, 5.0f + i);
    }

    // Lent away from the group, then back: inactive and under the group again.
    GameObject* holder = scene.Create("holder");
    out[0]->Owner()->SetParent(holder);
    EXPECT_TRUE(pool.Despawn(out[0]));
    EXPECT_FALSE(out[0]->Owner()->ActiveSelf());
    EXPECT_EQ(out[0]->Owner()->Parent(), pool.Group());
    EXPECT_EQ(pool.InactiveCount(), 1u);

    Bullet* again = pool.Spawn();
    EXPECT_EQ(again, out[0]);  // reused, not made
    EXPECT_EQ(again->resets, 2);
    EXPECT_EQ(made, 3);
}

// Between waves the pool makes, at rest, what its busiest moment needed and a quarter
// more; a pool never busier than its size makes nothing.
TEST_F(ScenePoolTest, RefillMakesRoomForTheBusiestMomentAtRest) {
    ScenePool<Bullet> pool(scene, "Bullets", 2, Factory());
    pool.Refill();
    EXPECT_EQ(made, 2);
    std::vector<Bullet*> out;
    for (int i = 0; i < 8; ++i) out.push_back(pool.Spawn());
    for (int i = 0; i < 6; ++i) pool.Despawn(out[i]);
    EXPECT_EQ(pool.MostLent(), 8u);
    pool.Refill();
    EXPECT_EQ(pool.TotalCount(), 10u);
    EXPECT_EQ(pool.InactiveCount(), 8u);
    EXPECT_EQ(made, 10);
    for (GameObject* o : pool.Group()->Children())
        if (o != out[6]->Owner() && o != out[7]->Owner()) {
            EXPECT_FALSE(o->ActiveSelf());
        }
    const int before = made;
    for (int i = 0; i < 8; ++i) pool.Spawn();  // ten lent at once: all made before
    EXPECT_EQ(made, before);
    EXPECT_EQ(pool.MostLent(), 10u);
    // A size known beforehand is made at rest; one below what the pool holds makes nothing.
    pool.Reserve(14);
    EXPECT_EQ(pool.TotalCount(), 14u);
    EXPECT_EQ(pool.InactiveCount(), 4u);
    pool.Reserve(3);
    EXPECT_EQ(made, 14);
}

TEST_F(ScenePoolTest, RefusesSecondReturnAndStrangersWithAWarning) {
    ScenePool<Bullet> pool(scene, "Bullets", 1, Factory());
    ScenePool<Bullet> otherPool(scene, "Other", 1, Factory());
    Bullet* b = pool.Spawn();
    WeakRef<Bullet> handle(b);
    Bullet* foreign = otherPool.Spawn();
    Bullet* loose = scene.Create("loose")->AddComponent<Bullet>();

    LogCapture log;
    EXPECT_TRUE(pool.Despawn(b));
    EXPECT_FALSE(pool.Despawn(b));
    EXPECT_FALSE(pool.Despawn(handle));  // stale handle: same refusal
    EXPECT_FALSE(pool.Despawn(foreign));
    EXPECT_FALSE(pool.Despawn(loose));
    EXPECT_EQ(log.Count(Log::Level::Warning), 4);
    EXPECT_TRUE(log.Contains("returned twice"));
    EXPECT_EQ(pool.InactiveCount(), 1u);  // one entry, not two
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_NE(pool.Spawn(), b);  // the pool never hands one object out twice
}

TEST_F(ScenePoolTest, ReturnMakesOldHandlesStaleAndStopsOwnedRoutines) {
    ScenePool<Bullet> pool(scene, "Bullets", 1, Factory());
    RoutineRunner runner;
    Bullet* b = pool.Spawn();
    WeakRef<Bullet> item(b);
    WeakRef<GameObject> object(b->Owner());
    WeakRef<Trail> child(b->Owner()->GetComponentInChildren<Trail>());
    int steps = 0;
    auto loop = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    RoutineHandle routine = runner.Start(loop(&steps), b);

    pool.Despawn(b);
    EXPECT_FALSE(item);
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(routine.IsRunning());
    runner.Update(0.1f, 0.1f);
    EXPECT_EQ(steps, 1);

    Bullet* reused = pool.Spawn();
    ASSERT_EQ(reused, b);
    EXPECT_FALSE(item);  // an old handle stays stale after reuse
    WeakRef<Bullet> fresh(reused);
    EXPECT_EQ(fresh.Get(), reused);
}

TEST_F(ScenePoolTest, NestedPooledObjectKeepsItsHandlesWhenItsCarrierReturns) {
    ScenePool<Bullet> units(scene, "Units", 1, Factory());
    ScenePool<Bullet> items(scene, "Items", 1, Factory());
    Bullet* unit = units.Spawn();
    Bullet* item = items.Spawn();
    item->Owner()->SetParent(unit->Owner());
    WeakRef<Bullet> carried(item);
    units.Despawn(unit);
    EXPECT_TRUE(carried);  // it belongs to the item pool, not to the unit
    EXPECT_TRUE(items.IsLent(item));
}

TEST_F(ScenePoolTest, ObjectsFreedBehindThePoolAreForgotten) {
    auto pool = std::make_unique<ScenePool<Bullet>>(scene, "Bullets", 3, Factory());
    Bullet* lent = pool->Spawn();
    scene.Destroy(lent->Owner());
    scene.FlushDestroyed();
    EXPECT_EQ(pool->TotalCount(), 2u);
    EXPECT_EQ(pool->ActiveCount(), 0u);

    // The pool's own teardown destroys the objects at rest like any object (OnDestroy runs).
    int before = destroyed;
    pool.reset();
    scene.FlushDestroyed();
    EXPECT_EQ(destroyed - before, 2);
    EXPECT_EQ(scene.Find("Bullets"), nullptr);

    // The group going first (scene unload) leaves a pool that refuses to hand out, nothing worse.
    ScenePool<Bullet> orphan(scene, "Orphan", 2, Factory());
    scene.Destroy(orphan.Group());
    scene.FlushDestroyed();
    EXPECT_EQ(orphan.TotalCount(), 0u);
    LogCapture log;
    EXPECT_EQ(orphan.Spawn(), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

namespace {
struct Param : Lifetime {
    int owner = 0;
    float value = 0;
    int inits = 0;
    void Reinitialize(int o, float v) {
        owner = o;
        value = v;
        ++inits;
    }
};
}  // namespace

TEST(PlainPool, ReinitialisesGrowsAndRefusesSecondReturn) {
    Pool<Param> pool("GameParam", 2);
    EXPECT_EQ(pool.InactiveCount(), 2u);
    Param* a = pool.Spawn(1, 2.5f);
    Param* b = pool.Spawn(2, 3.5f);
    Param* c = pool.Spawn(3, 4.5f);
    EXPECT_EQ(pool.TotalCount(), 3u);
    EXPECT_EQ(pool.ActiveCount(), 3u);
    EXPECT_EQ(c->owner, 3);
    EXPECT_FLOAT_EQ(c->value, 4.5f);

    WeakRef<Param> ref(a);
    LogCapture log;
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pool.Despawn(a));
    Param stranger;
    EXPECT_FALSE(pool.Despawn(&stranger));
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);

    Param* again = pool.Spawn(9, 1.0f);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->owner, 9);
    EXPECT_EQ(again->inits, 2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(WeakRef<Param>(again));
    EXPECT_NE(b, c);
}
