#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

constexpr float kDt = 1 / 60.0f;

struct Bodies : PhysicsFixture {
    std::vector<BoxCollider*> walls;

    BoxCollider* Wall(const Vec3& at, const Vec3& size, float yaw = 0.0f) {
        walls.push_back(Box("wall", at, size, 0, false, yaw));
        return walls.back();
    }
    // A player-like body: upright capsule, radius 0.5, standing on the ground at `at`.
    Rigidbody* Player(const Vec3& at) {
        GameObject* o = Object("player", at);
        auto* rb = o->AddComponent<Rigidbody>();
        auto* c = o->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        c->SetCenter({0, 1, 0});
        c->SetLayer(8);
        return rb;
    }
    // True when the body's circle reaches more than `slop` into any wall.
    bool InsideAWall(Rigidbody* rb, float slop = 1e-3f) {
        Vec3 c = rb->Position();
        for (BoxCollider* w : walls)
            if (w->IsActiveAndEnabled() && w->WorldShape().PushOut({c.x, c.z}, 0.5f, slop) != Vec2(0.0f)) return true;
        return false;
    }
};

void ExpectXZ(const Vec3& got, float x, float z, float tol, const char* what) {
    EXPECT_NEAR(got.x, x, tol) << what;
    EXPECT_NEAR(got.z, z, tol) << what;
}

TEST_F(Bodies, SlideAlongWallsWithoutTunnellingOrJitter) {
    // A room corner near the origin (inner faces at x = 4.5 and z = 4.5), a thin wall at
    // x = 50 and a wall turned 45 degrees at x = 100.
    Wall({0, 1, 5}, {20, 2, 1});
    Wall({5, 1, 0}, {1, 2, 20});
    Wall({50, 1, 2}, {4, 2, 0.1f});
    Wall({100, 1, 3}, {6, 2, 1}, 45.0f);
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 velocity;
        float seconds;
        float endX, endZ;
        bool rests;  // pressed into a corner or head-on into a wall: must not shake
    };
    const float d = 7.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"into the corner", {0, 0, 0}, {d, 0, d}, 2.0f, 4.0f, 4.0f, true},
        {"along the wall", {-8, 0, 3}, {6, 0, 3}, 1.0f, -2.0f, 4.0f, false},
        {"along the other wall, at the corner", {3, 0, -8}, {1, 0, 8}, 2.0f, 4.0f, 4.0f, true},
        {"head-on into a thin wall", {50, 0, 0}, {0, 0, 8}, 1.0f, 50.0f, 1.45f, true},
        // Meets the turned wall's face after 0.264 s, then slides along it towards -x +z at
        // 6 * cos 45 m/s, its centre 0.5 off the face.
        {"into a turned wall", {100, 0, 0}, {0, 0, 6}, 1.0f, 97.7929f, 3.7929f, false},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Player(c.start);
        rb->SetVelocity(c.velocity);
        int frames = static_cast<int>(c.seconds / kDt + 0.5f);
        Vec3 lastPositions[2];
        for (int f = 0; f < frames; ++f) {
            world.Step(kDt);
            ASSERT_FALSE(InsideAWall(rb)) << c.what << " frame " << f;
            lastPositions[f % 2] = rb->Position();
        }
        ExpectXZ(rb->Position(), c.endX, c.endZ, 2e-3f, c.what);
        if (c.rests) {
            EXPECT_LT(glm::length(lastPositions[0] - lastPositions[1]), 1e-5f) << c.what;
        }
        scene.DestroyImmediate(rb->Owner());
    }
}

TEST_F(Bodies, GateBlocksWhileClosedAndPushesOutWhenItCloses) {
    // A wall along x = 0 with a 2 m doorway at z in [-1, 1], filled by a door.
    Wall({0, 1, -6}, {1, 2, 10});
    Wall({0, 1, 6}, {1, 2, 10});
    BoxCollider* door = Wall({0, 1, 0}, {1, 2, 2});
    door->SetLayer(3);
    Rigidbody* rb = Player({-3, 0, 0});
    rb->SetVelocity({6, 0, 0});
    for (int f = 0; f < 60; ++f) world.Step(kDt);
    ExpectXZ(rb->Position(), -1.0f, 0.0f, 1e-3f, "closed door stops it");

    door->SetEnabled(false);
    for (int f = 0; f < 30; ++f) world.Step(kDt);
    EXPECT_GT(rb->Position().x, 1.5f) << "open doorway lets it through";

    // Closing on a body standing in the doorway shoves it out to the nearer side.
    rb->SetVelocity({0, 0, 0});
    rb->GetTransform().SetPosition({0.2f, 0, 0});
    door->SetEnabled(true);
    world.Step(kDt);
    ExpectXZ(rb->Position(), 1.0f, 0.0f, 1e-3f, "pushed out of the closing door");

    // A layer pair turned off does not block.
    world.IgnoreLayerCollision(8, 3);
    rb->SetVelocity({-6, 0, 0});
    for (int f = 0; f < 30; ++f) world.Step(kDt);
    EXPECT_LT(rb->Position().x, -1.5f);
}

TEST_F(Bodies, KinematicBodiesGoWherePutDynamicOnesSlide) {
    Wall({0, 1, 0}, {1, 2, 10});
    Rigidbody* rb = Player({-3, 0, 0});
    rb->MovePosition({3, 0, 0});
    world.Step(kDt);
    ExpectXZ(rb->Position(), -1.0f, 0.0f, 1e-3f, "dynamic MovePosition stops at the wall");

    rb->SetIsKinematic(true);
    rb->SetVelocity({5, 0, 0});
    world.Step(kDt);
    ExpectXZ(rb->Position(), -1.0f, 0.0f, 1e-6f, "kinematic ignores velocity");
    rb->MovePosition({3, 0.5f, 0});
    world.Step(kDt);
    EXPECT_EQ(rb->Position(), Vec3(3, 0.5f, 0));
    EXPECT_FALSE(rb->HasPendingMove());

    // A body with only a trigger (a bullet) flies through walls and reports them.
    GameObject* bullet = Object("bullet", {-3, 1, 3});
    auto* brb = bullet->AddComponent<Rigidbody>();
    auto* bc = bullet->AddComponent<SphereCollider>(0.1f);
    bc->SetIsTrigger(true);
    Record(*bc, log);
    brb->SetVelocity({60, 0, 0});
    for (int f = 0; f < 3; ++f) world.Step(kDt);
    EXPECT_EQ(TakeLog(), (Heard{"bullet:enter:wall"}));
    EXPECT_NEAR(bullet->GetTransform().Position().x, 0.0f, 1e-4f);
}

// A body that comes or goes after its colliders have joined takes them along or lets them
// go: colliders of one body never report each other, a dynamic body's solid collider does
// not block, and once it has no body it is part of the world and blocks.
TEST_F(Bodies, ABodyComingOrGoingTakesItsCollidersAlongOrLetsThemGo) {
    GameObject* cart = Object("cart", {0, 0, 0});
    GameObject* wheel = Object("wheel", {0.5f, 0, 0}, cart);
    auto* frame = cart->AddComponent<SphereCollider>(1.0f);
    auto* hub = wheel->AddComponent<SphereCollider>(0.3f);
    hub->SetIsTrigger(true);
    Record(*hub, log);
    world.Step(kDt);
    EXPECT_TRUE(world.IsTouching(*frame, *hub)) << "two objects without a body";

    auto* body = cart->AddComponent<Rigidbody>();
    world.Step(kDt);
    EXPECT_FALSE(world.IsTouching(*frame, *hub)) << "the body came: one body";
    EXPECT_EQ(TakeLog(), (Heard{"wheel:enter:cart", "wheel:exit:cart"}));

    // A body of its own on the wheel: the wheel is no longer the cart's, then it is again.
    auto* own = wheel->AddComponent<Rigidbody>();
    world.Step(kDt);
    EXPECT_TRUE(world.IsTouching(*frame, *hub)) << "two bodies";
    own->SetEnabled(false);
    world.Step(kDt);
    EXPECT_FALSE(world.IsTouching(*frame, *hub)) << "back on the cart's body";
    EXPECT_EQ(TakeLog(), (Heard{"wheel:enter:cart", "wheel:exit:cart"}));

    // The cart as a dynamic body does not block a player; with its body gone it does.
    Rigidbody* rb = Player({-4, 0, 0});
    rb->MovePosition({0, 0, 0});
    world.Step(kDt);
    ExpectXZ(rb->Position(), 0.0f, 0.0f, 1e-4f, "through a dynamic body");
    rb->MovePosition({-4, 0, 0});
    world.Step(kDt);
    body->SetEnabled(false);
    rb->MovePosition({0, 0, 0});
    world.Step(kDt);
    ExpectXZ(rb->Position(), -1.5f, 0.0f, 1e-3f, "stopped by the cart left without a body");
    EXPECT_TRUE(world.IsTouching(*frame, *hub)) << "no body: two objects again";

    // A body freed with its object while its colliders sit in the world: nothing dangles.
    GameObject* crate = Object("crate", {0, 0, 6});
    crate->AddComponent<Rigidbody>();
    auto* lid = Object("lid", {0, 0, 6}, crate)->AddComponent<SphereCollider>(0.5f);
    lid->SetIsTrigger(true);
    world.Step(kDt);
    scene.DestroyImmediate(crate);
    world.Step(kDt);
    EXPECT_EQ(world.BodyCount(), 1u);
}

}  // namespace
