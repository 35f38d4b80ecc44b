/*
 * Checks which collider pairs the world reports as touching, and when and in what order enter,
 * stay and exit events go out. Most tests place colliders, record what they hear, change
 * something, step the world and compare the log. A move or a change of the layer matrix is taken
 * up at the next step, while disabling, deactivating or destroying a collider ends its contacts
 * within the call. The last two tests run seeded crowds through many steps and compare the world
 * with an exact test of every pair.
 */
#include "PhysicsTestUtil.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace physics_test;

namespace {

struct Triggers : PhysicsFixture {};

// One contact is followed through its whole life: a single enter, then stay on the next step, a
// single exit, then silence. Both sides are recorded into one log, so the order between them is
// checked too, zone first.
TEST_F(Triggers, EnterStayExitReachBothSidesInOrder) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* player = Sphere("player", {10, 0, 0}, 0.5f, 8);
    Record(*zone, log);
    Record(*player, log);

    world.Step(1 / 60.0f);
    EXPECT_TRUE(TakeLog().empty());
    MoveTo(player, {1.2f, 0, 0});  // sphere reaches 0.2 into the box
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:enter:player", "player:enter:zone"}));
    EXPECT_TRUE(world.IsTouching(*zone, *player));
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:stay:player", "player:stay:zone"}));
    // The sphere's edge is at 1.5 - 0.5 = 1.0, right on the box face. These numbers are exact in
    // float, so the case shows that an overlap of zero depth does not count.
    MoveTo(player, {1.5f, 0, 0});  // touching only: no longer inside
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:exit:player", "player:exit:zone"}));
    world.Step(1 / 60.0f);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(world.ContactCount(), 0u);
}

TEST_F(Triggers, LeavingOneZoneForTheNextExitsBeforeEntering) {
    // B joins the world before A, yet the exit from A comes first.
    auto* b = Box("B", {2, 0, 0}, {2, 2, 2}, 0, true);
    // A covers x from -1 to 1 and B from 1 to 3, so the player with radius 0.3 is in just one of
    // them at x = 0 and at x = 2. Going through pairs in join order alone would report B's enter
    // first.
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* player = Sphere("player", {0, 0, 0}, 0.3f, 8);
    Record(*a, log);
    Record(*b, log);
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"A:enter:player"}));
    MoveTo(player, {2, 0, 0});
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"A:exit:player", "B:enter:player"}));
}

TEST_F(Triggers, ShapesFollowScaleRotationAndHeight) {
    struct Case {
        const char* what;
        Vec3 at;
        bool touching;
    };
    // A 4 x 1 box turned 90 degrees about Y lies along Z; scaled twice, it reaches z = +-4.
    auto* wall = Box("wall", {0, 0, 0}, {4, 2, 1}, 0, true, 90.0f);
    wall->GetTransform().SetLocalScale({2, 1, 1});
    // The probe's radius is 0.5. At z = 3.8 it reaches in to 3.3, at 4.6 no nearer than 4.1. At x
    // = 1.6 it stays 1.1 from the middle, clear of the turned box's half width of 0.5, but it
    // would be inside a box that ignored the turn. The top is at y = 1, between the reaches of 1.1
    // and 0.9 in the last two cases.
    const Case cases[] = {
        {"along the turned long side", {0, 0, 3.8f}, true},
        {"beyond its end", {0, 0, 4.6f}, false},
        {"beside it on the short side", {1.6f, 0, 0}, false},
        {"above it", {0, 1.6f, 0}, false},
        {"just reaching its top", {0, 1.4f, 0}, true},
    };
    // The probe is solid, so its pairs count because the other side is a trigger. It is moved from
    // case to case, so contacts also have to end when it leaves.
    auto* probe = Sphere("probe", {50, 0, 0}, 0.5f);
    for (const Case& c : cases) {
        MoveTo(probe, c.at);
        world.Step(1 / 60.0f);
        EXPECT_EQ(world.IsTouching(*wall, *probe), c.touching) << c.what;
    }
    // An upright capsule 3 high (core from -1 to 1) is round at its caps, not a cylinder.
    auto* cap = Object("capsule", {20, 0, 0})->AddComponent<CapsuleCollider>(0.5f, 3.0f);
    cap->SetIsTrigger(true);
    // The upper cap is centred at y = 1, and the two radii add up to 1. At the rim the probe's
    // centre is sqrt(0.75² + 0.6²) = 0.96 away, which touches, or sqrt(0.85² + 0.6²) = 1.04, which
    // does not. A flat-topped cylinder would touch in both cases.
    const Case capCases[] = {
        {"on the cap", {20.0f, 1.9f, 0.0f}, true},
        {"above the cap", {20.0f, 2.1f, 0.0f}, false},
        {"by the cap's rim", {20.75f, 1.6f, 0.0f}, true},
        {"outside the rim, inside a cylinder", {20.85f, 1.6f, 0.0f}, false},
    };
    for (const Case& c : capCases) {
        MoveTo(probe, c.at);
        world.Step(1 / 60.0f);
        EXPECT_EQ(world.IsTouching(*cap, *probe), c.touching) << c.what;
    }
}

TEST_F(Triggers, TriggersMeetTriggersButNotTheirOwnBody) {
    // The player's solid body and its collect range sit on one object and never report each
    // other; an item's touch trigger hears the collect range once.
    GameObject* player = Object("player", {0, 0, 0});
    player->AddComponent<Rigidbody>();
    auto* body = player->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    body->SetLayer(8);
    auto* collect = player->AddComponent<SphereCollider>(1.5f);
    collect->SetLayer(11);
    collect->SetIsTrigger(true);
    // The hand is a child object without a body of its own, so it belongs to the player's body and
    // overlaps the collect range without a report.
    auto* hand = Object("hand", {0.5f, 0, 0}, player)->AddComponent<SphereCollider>(0.2f);
    hand->SetIsTrigger(true);
    // At 1.2 from the player the item is within the collect range's reach of 1.5 + 0.2, but
    // outside the capsule's 0.5 + 0.2. It is 0.7 from the hand, which reaches 0.2 + 0.2. One
    // contact is left, and the single log entry below proves it.
    auto* item = Sphere("item", {1.2f, 0, 0}, 0.2f, 6, true);
    Record(*item, log);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(world.IsTouching(*body, *collect));
    EXPECT_FALSE(world.IsTouching(*collect, *hand));
    EXPECT_EQ(TakeLog(), (Heard{"item:enter:player"}));
    EXPECT_TRUE(world.IsTouching(*item, *collect));
    EXPECT_FALSE(world.IsTouching(*item, *body));  // 0.7 apart, the body reaches 0.5 + 0.2
}

TEST_F(Triggers, LayerMatrixFiltersPairs) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 2, 4}, 0, true);
    Record(*zone, log);
    Sphere("player", {0, 0, 0}, 0.5f, 8);
    Sphere("worker", {1, 0, 0}, 0.5f, 9);
    world.IgnoreLayerCollision(0, 9);
    // Set as (0, 9) and read as (9, 0): the order of the two layers does not matter.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 0));
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:enter:player"}));
    // Turning a pair off while touching ends the contact at the next step.
    world.IgnoreLayerCollision(8, 0);
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:exit:player"}));
    // Just this pair comes back. The player's pair is still off, so the worker's enter is the one
    // event expected.
    world.IgnoreLayerCollision(0, 9, false);
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:enter:worker"}));
    {
        LogCapture capture;
        // Layers 32 and -1 are out of range. The two calls have to log two warnings between them,
        // and the zone keeps layer 0.
        world.IgnoreLayerCollision(0, 32);
        zone->SetLayer(-1);
        EXPECT_EQ(capture.Count(engine::Log::Level::Warning), 2);
    }
    EXPECT_EQ(zone->Layer(), 0);
}

TEST_F(Triggers, EnablingInsideOrMovingTheZoneWorks) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* player = Sphere("player", {0, 0, 0}, 0.5f, 8);
    // Switched off before the first step, so no contact has formed when the zone is switched on
    // again.
    zone->SetEnabled(false);
    Record(*zone, log);
    world.Step(1 / 60.0f);
    EXPECT_TRUE(TakeLog().empty());
    zone->SetEnabled(true);  // a zone shown around a player standing there
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:enter:player"}));
    // Here the zone moves and the player stands still; the contact has to end just as if the
    // player had left.
    MoveTo(zone, {5, 0, 0});
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:exit:player"}));
    (void)player;
}

// ---- ending contacts ----

enum class End { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject, DestroyParent };

struct EndCase {
    const char* what;
    End how;
    bool visitorHearsExit;  // a destroyed object is never told
};

// Runs the same contact through each way of ending it, one EndCase per run.
struct EndingContacts : PhysicsFixture, ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingContacts, EndsAtOnceWithAnExitToBothLivingSides) {
    const EndCase& c = GetParam();
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* parent = Object("group", {0, 0, 0});
    GameObject* visitorObj = Object("visitor", {0, 0, 0}, parent);
    auto* visitor = visitorObj->AddComponent<SphereCollider>(0.5f);
    Record(*zone, log);
    Record(*visitor, log);
    world.Step(1 / 60.0f);
    // The first step enters and the second stays. Both are thrown away, so the log below holds
    // nothing but what the ending itself causes.
    world.Step(1 / 60.0f);
    TakeLog();

    // No step comes between this switch and the check, so the exits have to go out from within
    // these calls. For the two Destroy cases that is also before FlushDestroyed runs.
    switch (c.how) {
        case End::DisableCollider: visitor->SetEnabled(false); break;
        case End::DeactivateObject: visitorObj->SetActive(false); break;
        case End::DeactivateParent: parent->SetActive(false); break;
        case End::DestroyObject: scene.Destroy(visitorObj); break;
        case End::DestroyParent: scene.Destroy(parent); break;
    }
    Heard expected{"zone:exit:visitor"};
    if (c.visitorHearsExit) expected.push_back("visitor:exit:zone");
    EXPECT_EQ(TakeLog(), expected) << c.what;
    EXPECT_EQ(world.ContactCount(), 0u);
    // Neither the flush nor another step may report the ended contact a second time.
    scene.FlushDestroyed();
    world.Step(1 / 60.0f);
    EXPECT_TRUE(TakeLog().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Triggers, EndingContacts,
                         ::testing::Values(EndCase{"disable collider", End::DisableCollider, true},
                                           EndCase{"deactivate object", End::DeactivateObject, true},
                                           EndCase{"deactivate parent", End::DeactivateParent, true},
                                           EndCase{"destroy object", End::DestroyObject, false},
                                           EndCase{"destroy parent", End::DestroyParent, false}));

TEST_F(Triggers, HandlersMayEndContactsWhileEventsAreGoingOut) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 2, 4}, 0, true);
    auto* first = Sphere("first", {-1, 0, 0}, 0.5f, 8);
    auto* second = Sphere("second", {1, 0, 0}, 0.5f, 8);
    auto* third = Sphere("third", {0, 0, 1}, 0.5f, 8);
    Record(*zone, log);
    Record(*first, log);
    Record(*second, log);
    Record(*third, log);
    // Entering: the zone switches `first` off and destroys `second` before either hears its
    // own enter; `third` goes on normally.
    ScopedSubscription s = zone->OnTriggerEnter.Subscribe([&](Collider& o) {
        // Record subscribed to this event earlier, so the enter is already in the log when this
        // handler runs. The exit caused here therefore follows it directly.
        if (&o == first) first->SetEnabled(false);
        if (&o == second) scene.DestroyImmediate(second->Owner());
    });
    world.Step(1 / 60.0f);
    // `first` is alive but hears nothing: its contact ended before its own enter went out, so it
    // gets no exit without an enter.
    EXPECT_EQ(TakeLog(), (Heard{"zone:enter:first", "zone:exit:first", "zone:enter:second", "zone:exit:second",
                              "zone:enter:third", "third:enter:zone"}));
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:stay:third", "third:stay:zone"}));

    // A handler that switches off the collider it runs on, while another pair waits.
    s.Reset();
    // With the zone's handler gone, `first` can enter and remain. `second` was destroyed above and
    // must not be used any more.
    first->SetEnabled(true);
    world.Step(1 / 60.0f);
    TakeLog();
    // Runs after `third` has logged its stay. Both sides heard the enter earlier, so both hear the
    // exit, unlike `first` above.
    ScopedSubscription self = third->OnTriggerStay.Subscribe([&](Collider&) { third->SetEnabled(false); });
    world.Step(1 / 60.0f);
    EXPECT_EQ(TakeLog(), (Heard{"zone:stay:first", "first:stay:zone", "zone:stay:third", "third:stay:zone",
                              "zone:exit:third", "third:exit:zone"}));
    // Ending one contact from inside an event must leave the zone's other contact in place.
    EXPECT_TRUE(world.IsTouching(*zone, *first));
}

TEST_F(Triggers, WorldMadeLaterTakesUpEnabledColliders) {
    // A scene of its own, because the fixture's scene already has a world and this test needs
    // colliders that exist before theirs.
    Scene other;
    GameObject* zoneObj = other.Create("zone");
    auto* zone = zoneObj->AddComponent<BoxCollider>(Vec3(2.0f));
    zone->SetIsTrigger(true);
    other.Create("visitor")->AddComponent<SphereCollider>(0.5f);
    other.Create("off")->AddComponent<SphereCollider>(0.5f)->SetEnabled(false);
    PhysicsWorld late(other);
    EXPECT_EQ(PhysicsWorld::Of(&other), &late);
    // Three colliders exist, but the one switched off is not counted.
    EXPECT_EQ(late.ColliderCount(), 2u);
    late.Step(1 / 60.0f);
    EXPECT_EQ(late.ContactCount(), 1u);
}

}  // namespace

namespace {

// Checks every pair against an exact test of the pair, as of the step just made.
void ExpectPairsOfABruteForceTest(PhysicsWorld& world, const std::vector<Collider*>& all, int frame) {
    std::size_t expected = 0;
    std::vector<Shape> shapes;
    // Taken once per collider, at the same index as in `all`. Nothing may move between the step
    // and this call, or the shapes would no longer match what the world worked with.
    for (Collider* c : all) shapes.push_back(c->WorldShape());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider* a = all[i];
            Collider* b = all[j];
            // Colliders on one object, or under one body, never count as a pair. The null check
            // matters: without it, two colliders that both lack a body would compare equal and be
            // left out.
            bool sameBody = a->Owner() == b->Owner() ||
                            (a->AttachedRigidbody() && a->AttachedRigidbody() == b->AttachedRigidbody());
            // A pair counts when both are enabled, at least one is a trigger, their layers meet,
            // they do not share a body and their exact shapes overlap.
            bool touching = a->IsActiveAndEnabled() && b->IsActiveAndEnabled() && (a->IsTrigger() || b->IsTrigger()) &&
                            world.LayersMeet(a->Layer(), b->Layer()) && !sameBody && shapes[i].Overlaps(shapes[j]);
            expected += touching;
            ASSERT_EQ(world.IsTouching(*a, *b), touching) << "frame " << frame << " pair " << i << ", " << j;
        }
    // The loop asks about known pairs; the total also catches contacts the world holds beyond
    // them, such as one left over from a destroyed collider.
    ASSERT_EQ(world.ContactCount(), expected) << "frame " << frame;
}

// The broadphase must find exactly the pairs a test of every pair finds, with large and
// small colliders, after moves, and once the world has re-laid its colliders out in memory.
TEST_F(Triggers, GridFindsExactlyThePairsOfABruteForceTest) {
    std::vector<Collider*> all;
    // A fixed start value gives the same sequence of draws in each run.
    std::uint32_t seed = 7;
    auto rnd = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a fraction from 0 to just under 1, which a float
        // holds exactly; it is then scaled to the range from a to b.
        return a + (b - a) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // The index picks shape, layer and trigger flag by remainders, which mixes them without
    // further draws: i = 4 is a sphere on layer 0 and a trigger, i = 5 a solid capsule.
    for (int i = 0; i < 300; ++i) {
        Vec3 at(rnd(-40, 40), rnd(-1, 1), rnd(-40, 40));
        Collider* c;
        if (i % 3 == 0)
            c = Box("b", at, {rnd(0.5f, 3), rnd(0.5f, 3), rnd(0.5f, 3)}, i % 4, i % 2 == 0, rnd(0, 90));
        else if (i % 3 == 1)
            c = Sphere("s", at, rnd(0.2f, 2), i % 4, i % 2 == 0);
        else {
            c = Object("c", at)->AddComponent<CapsuleCollider>(rnd(0.2f, 1), rnd(0.5f, 4));
            c->SetIsTrigger(i % 2 == 0);
        }
        all.push_back(c);
    }
    all.push_back(Box("field", {0, 0, 0}, {70, 1, 3}, 1, true));  // spans many cells
    world.IgnoreLayerCollision(2, 3);
    for (int frame = 0; frame < 36; ++frame) {
        if (frame == 33)  // after a re-layout: switch some off, move some to another layer
            for (std::size_t i = 0; i < all.size(); ++i) {
                // The ones switched off stay in `all`, so the check also proves that they touch
                // nothing.
                if (i % 5 == 0) all[i]->SetEnabled(false);
                // Mirrors layers 0 to 3, so 0 becomes 3 and 1 becomes 2. Pairs of layers 2 and 3,
                // which are turned off, thus gain and lose members.
                if (i % 7 == 0) all[i]->SetLayer(3 - all[i]->Layer() % 4);
            }
        // Steps of three from 0 pick just the boxes, with the big field at index 300 among them;
        // spheres and capsules stand still.
        for (std::size_t i = 0; i < all.size(); i += 3)
            MoveTo(all[i], all[i]->GetTransform().Position() + Vec3(rnd(-0.5f, 0.5f), 0, rnd(-0.5f, 0.5f)));
        world.Step(1 / 60.0f);
        ExpectPairsOfABruteForceTest(world, all, frame);
        // A failed ASSERT in the helper leaves the helper alone, so the test has to stop itself.
        if (HasFatalFailure()) return;
    }
}

// A crowd that mostly stands still (the world keeps what does not move aside and remembers
// the pairs among it), disturbed one way at a time while a few keep moving: every step must
// still find exactly the pairs of an exact test, and queries must see every collider.
TEST_F(Triggers, StillCollidersKeepTheirPairsWhileTheWorldAroundThemChanges) {
    std::vector<Collider*> all;
    std::uint32_t seed = 11;
    auto rnd = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // Close together (a pile), so most still colliders overlap several others.
    for (int i = 0; i < 240; ++i) {
        Vec3 at(rnd(-12, 12), rnd(-0.5f, 0.5f), rnd(-12, 12));
        // The two branches have different pointer types, so one is cast to the common base to give
        // the expression a type.
        Collider* c = i % 2 == 0 ? static_cast<Collider*>(Sphere("s" + std::to_string(i), at, rnd(0.3f, 1.2f), i % 3, i % 3 != 2))
                                 : Box("b" + std::to_string(i), at, {rnd(0.5f, 2), 1, rnd(0.5f, 2)}, i % 3, i % 4 == 1, rnd(0, 90));
        all.push_back(c);
    }
    all.push_back(Box("floor", {0, 0, 0}, {60, 0.2f, 60}, 0, true));  // too big for the cells
    GameObject* carrier = Object("carrier", {0, 0, 0});
    // A kinematic body goes where it is put, so the colliders later hung under it are not carried
    // off by velocity.
    carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);

    struct Disturbance {
        int frame;
        const char* what;
        // The actions hold `all` by reference and index into it when they run. The one at frame 52
        // counts on index 8 still being a collider from frame 36, so it has to come before the
        // removal at frame 60.
        std::function<void()> apply;
    };
    const std::vector<Disturbance> disturbances = {
        {14, "layer pair turned off", [&] { world.IgnoreLayerCollision(0, 1); }},
        {20, "some still ones switched off", [&] { for (std::size_t i = 0; i < all.size(); i += 6) all[i]->SetEnabled(false); }},
        {23, "switched on again", [&] { for (std::size_t i = 0; i < all.size(); i += 6) all[i]->SetEnabled(true); }},
        {36, "three neighbours put on one body",
         [&] { for (std::size_t i : {7u, 8u, 9u}) all[i]->Owner()->SetParent(carrier); }},
        {40, "trigger flags swapped", [&] { for (std::size_t i = 1; i < all.size(); i += 5) all[i]->SetIsTrigger(!all[i]->IsTrigger()); }},
        {44, "still ones pushed onto others", [&] { for (std::size_t i = 2; i < all.size(); i += 9) MoveTo(all[i], all[i + 1]->GetTransform().Position()); }},
        {48, "layers changed", [&] { for (std::size_t i = 3; i < all.size(); i += 7) all[i]->SetLayer((all[i]->Layer() + 1) % 3); }},
        {52, "a carried one taken off its body", [&] { all[8]->Owner()->SetParent(nullptr); }},
        {56, "layer pair turned on", [&] { world.IgnoreLayerCollision(0, 1, false); }},
        {60, "some destroyed", [&] {
             // Frees 22 of the 241 colliders: 4, 15, 26 and so on up to 235. From here until the
             // swap `all` holds dangling pointers.
             for (std::size_t i = 4; i < all.size(); i += 11) scene.DestroyImmediate(all[i]->Owner());
             std::vector<Collider*> kept;
             // Goes by index and never looks through a pointer, as some are already freed. The
             // test for i < 4 keeps the unsigned subtraction from wrapping. The step has to match
             // the loop above, or freed colliders would be kept.
             for (std::size_t i = 0; i < all.size(); ++i) if (i < 4 || (i - 4) % 11 != 0) kept.push_back(all[i]);
             all.swap(kept);
         }},
    };
    std::size_t next = 0;
    for (int frame = 0; frame < 72; ++frame) {
        // Applies at most one entry a frame and waits for an exact match. Entries therefore need
        // rising, distinct frames below 72; one whose frame has passed would hold up all later
        // ones.
        if (next < disturbances.size() && disturbances[next].frame == frame) disturbances[next++].apply();
        const char* after = next ? disturbances[next - 1].what : "start";
        for (std::size_t i = 0; i < all.size(); i += 25)  // a few keep walking through the pile
            MoveTo(all[i], all[i]->GetTransform().Position() + Vec3(rnd(-0.3f, 0.3f), 0, rnd(-0.3f, 0.3f)));
        world.Step(1 / 60.0f);
        // Adds the latest disturbance to the message of any failure in the rest of this pass.
        SCOPED_TRACE(after);
        ExpectPairsOfABruteForceTest(world, all, frame);
        if (HasFatalFailure()) return;
        // A query finds every enabled collider within reach, still or moving.
        const Vec3 at(rnd(-10, 10), 0, rnd(-10, 10));
        // Worked out without regard to layer or trigger flag, so the query's default arguments
        // have to let both kinds and every layer through.
        std::vector<Collider*> want;
        for (Collider* c : all)
            if (c->IsActiveAndEnabled() && c->WorldShape().Distance(at) <= 2.0f) want.push_back(c);
        std::vector<Collider*> got = world.OverlapSphere(at, 2.0f);
        // Sorting both lists by address takes order out of the comparison. A collider returned
        // twice would still fail, since `want` holds each once.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, want) << "frame " << frame;
    }
    // Proves that no disturbance was skipped, which would otherwise let the test pass without
    // trying it.
    EXPECT_EQ(next, disturbances.size());
}

}  // namespace
