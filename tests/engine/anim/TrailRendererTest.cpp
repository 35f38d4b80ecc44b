/*
 * Moves one object and checks which points its TrailRenderer keeps: a point needs enough distance
 * from the newest one, and leaves by age or when the ring is full.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST(TrailRenderer, RecordsMovesAndDropsPointsOlderThanItsTime) {
    Scene scene;
    AnimWorld world(scene);
    GameObject* bullet = scene.Create("bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->minVertexDistance = 0.5f;
    trail->endWidth = 0;

    for (int i = 0; i < 3; ++i) {
        bullet->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        world.Step(0.1f);
    }
    bullet->GetTransform().SetPosition({2.2f, 0, 0});  // too close to the newest point
    world.Step(0.1f);
    ASSERT_EQ(trail->PointCount(), 3);
    EXPECT_EQ(trail->GetPoint(0).position, Vec3(0, 0, 0));
    // A new point starts at age 0 in the step that records it, so three further steps of 0.1 make
    // 0.3.
    EXPECT_NEAR(trail->GetPoint(0).age, 0.3f, 1e-5f);
    EXPECT_EQ(trail->GetPoint(2).position, Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(trail->WidthAt(0.175f), 0.5f);  // half way through its time

    trail->emitting = false;
    world.Step(0.1f);  // the oldest point is now 0.4 s old
    // The ages are now 0.4, 0.3 and 0.2 against a limit of 0.35: points keep ageing while nothing
    // is emitted.
    EXPECT_EQ(trail->PointCount(), 2);
    world.Step(0.2f);
    EXPECT_EQ(trail->PointCount(), 0);

    trail->emitting = true;
    trail->maxPoints = 2;  // a full ring drops its oldest point
    for (int i = 0; i < 3; ++i) {
        bullet->GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        // Steps this short keep the ages far below 0.35, so it is the cap that drops the point at
        // z = 0.
        world.Step(0.01f);
    }
    ASSERT_EQ(trail->PointCount(), 2);
    EXPECT_EQ(trail->GetPoint(0).position, Vec3(0, 0, 1));
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
}
