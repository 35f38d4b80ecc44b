/*
 * Checks the world's direct questions: which colliders a sphere reaches, which is nearest and what
 * a ray hits first. No test here steps the world, so the answers have to come from the colliders
 * as they stand at the call. Colliders are told apart by their owner's name, and distances count
 * to the surface, not to the centre.
 */
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

struct Queries : PhysicsFixture {};

// Keeps the order of the result, so the comparisons below check order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->Owner()->Name());
    return out;
}

TEST_F(Queries, OverlapSphereFiltersByMaskAndTriggerFlag) {
    Sphere("enemyFar", {4.4f, 0, 0}, 0.5f, 9);  // surface 3.9 away
    Sphere("enemyNear", {2, 0, 0}, 0.5f, 9);
    Sphere("enemyOut", {4.6f, 0, 0}, 0.5f, 9);  // surface 4.1 away
    Box("storage", {0, 0, -3}, {2, 1, 2}, 6, true);  // side 2 away
    Sphere("player", {0, 0, 1}, 0.5f, 8);
    struct Case {
        const char* what;
        LayerMask mask;
        bool triggers;
        std::vector<std::string> expected;  // in the order the colliders joined
    };
    const Case cases[] = {
        {"every layer", AllLayers, true, {"enemyFar", "enemyNear", "storage", "player"}},
        {"enemies only", LayerBit(9), true, {"enemyFar", "enemyNear"}},
        {"two layers", MaskOf(6, 8), true, {"storage", "player"}},
        {"no triggers", MaskOf(6, 8), false, {"player"}},
        {"empty mask", 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 4.0f, c.mask, c.triggers)), c.expected) << c.what;

    // Queries see a move made since the last step, and a collider switched off is gone.
    Collider* near = world.FindNearest({0, 0, 0}, 4.0f, LayerBit(9));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->Owner()->Name(), "enemyNear");
    // Its surface is now 39.5 away. No step follows, so a query that used positions from an
    // earlier step would still find it.
    near->GetTransform().SetPosition({40, 0, 0});
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 4.0f, LayerBit(9))->Owner()->Name(), "enemyFar");
    world.FindNearest({0, 0, 0}, 4.0f, LayerBit(9))->SetEnabled(false);
    // With enemyFar off, enemyOut's surface at 4.1 is just past the reach of 4. A reach of 100
    // finds it ahead of enemyNear, which is at 39.5.
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 4.0f, LayerBit(9)), nullptr);
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 100.0f, LayerBit(9))->Owner()->Name(), "enemyOut");
}

TEST_F(Queries, NearestBreaksTiesByJoinOrderAndCountsInsideAsZero) {
    Sphere("b", {3, 0, 0}, 0.5f, 9);
    // Both surfaces are 2.5 from the origin, so join order alone decides for "b".
    Sphere("a", {-3, 0, 0}, 0.5f, 9);
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 5.0f)->Owner()->Name(), "b");
    Box("floorZone", {0, 0, 0}, {50, 1, 50}, 9, true);  // spans many cells and holds the point
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 5.0f)->Owner()->Name(), "floorZone");
    // Leaving out triggers drops the zone, and the tie goes to "b" again.
    EXPECT_EQ(world.FindNearest({0, 0, 0}, 5.0f, AllLayers, false)->Owner()->Name(), "b");
}

TEST_F(Queries, RaycastHitsTheFirstSolidCollider) {
    Box("wall", {5, 1, 0}, {1, 2, 10});
    Sphere("zone", {2, 1, 0}, 0.5f, 0, true);  // triggers are not hit
    Object("pillar", {3, 0, 2})->AddComponent<CapsuleCollider>(0.5f, 2.0f)->SetCenter({0, 1, 0});
    RaycastHit hit;
    // The direction has length 2, yet the distance is in world units: the near face is at 5 - 0.5
    // = 4.5. The pillar at z = 2 is off this ray.
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {2, 0, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider->Owner()->Name(), "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, 4.0f, hit)) << "too short";
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, 20.0f, hit, LayerBit(5))) << "masked out";
    // This ray meets both the pillar, at 3 - 0.5 = 2.5, and the wall at 4.5; the nearer one has to
    // win.
    ASSERT_TRUE(world.Raycast({0, 1, 2}, {1, 0, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider->Owner()->Name(), "pillar");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // From above onto the capsule's cap.
    ASSERT_TRUE(world.Raycast({3, 10, 2}, {0, -1, 0}, 20.0f, hit));
    // The capsule is 2 high around y = 1, so its top is at 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

}  // namespace
