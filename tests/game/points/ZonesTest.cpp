// The small building blocks of stations, as the first level's stations carry them.
#include <gtest/gtest.h>

#include "PointsTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/points/BaseTargetView.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"

using namespace points_test;

namespace {
// Waits are run as whole frames at 60 a second. The added half rounds to the nearest frame,
// because a bare cast would cut 0.66 s (39.6 frames) to 39 instead of 40.
void Seconds(GameScene& g, float s) { g.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
}  // namespace

TEST(InteractiveView, ShowsHidesAndAnimatesItsZone) {
    GameScene g;
    auto* zone = g.LevelRoot()->GetComponentInChildren<InteractiveView>();
    ASSERT_NE(zone, nullptr);
    engine::GameObject* outline = zone->Owner()->Find("Outline");
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(zone->GetCollider(), nullptr);

    zone->Hide();
    EXPECT_FALSE(outline->ActiveSelf());
    EXPECT_FALSE(zone->GetCollider()->Enabled());
    zone->Show(true);
    EXPECT_TRUE(outline->ActiveSelf());
    EXPECT_TRUE(zone->GetCollider()->Enabled());

    // The outline bobs 0.1 up and back, for ever.
    const float y0 = outline->GetTransform().LocalPosition().y;
    // Two equal waits of 40 frames sample the bob near its top and then near its start height. The
    // 0.01 tolerance allows for a turn that falls between frames.
    Seconds(g, 0.66f);
    EXPECT_NEAR(outline->GetTransform().LocalPosition().y, y0 + 0.1f, 0.01f);
    Seconds(g, 0.66f);
    EXPECT_NEAR(outline->GetTransform().LocalPosition().y, y0, 0.01f);

    zone->DeactivateInTween();  // also ends the bobbing: one tween at a time
    Seconds(g, 0.7f);
    EXPECT_NEAR(zone->GetTransform().LocalScale().y, 0.0f, 1e-4f);
    EXPECT_TRUE(zone->Owner()->ActiveSelf());
    // Compared exactly, with no tolerance: a bob still running would have shifted the outline
    // within these 18 frames.
    const float yStopped = outline->GetTransform().LocalPosition().y;
    Seconds(g, 0.3f);
    EXPECT_EQ(outline->GetTransform().LocalPosition().y, yStopped);

    zone->ActivateInTween();
    Seconds(g, 0.7f);
    EXPECT_NEAR(zone->GetTransform().LocalScale().y, 1.0f, 1e-4f);

    // The zone is already back at scale 1 here, so it is first set to 2 to prove that
    // StopAnimation itself writes the full scale.
    zone->GetTransform().SetLocalScale(engine::Vec3(2.0f));
    zone->StopAnimation();
    EXPECT_EQ(zone->GetTransform().LocalScale(), engine::Vec3(1.0f));
    zone->HidePointImage();
    EXPECT_FALSE(zone->Owner()->Find("Icon")->ActiveSelf());
}

TEST(InteractiveView, ZonesReportWhatEntersAndLeaves) {
    GameScene g;
    auto* zone = g.LevelRoot()->GetComponentInChildren<InteractiveView>();
    auto* listener = g.LevelRoot()->GetComponentInChildren<CollisionListener>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(listener, nullptr);
    std::vector<std::string> log;
    // Builds one handler per event, each adding "what:object name" to the same log, so the order
    // across both the zone and the listener can be checked. The handlers refer to log, which has
    // to outlive them.
    auto note = [&log](const char* what) {
        return [&log, what](engine::Collider& c) { log.push_back(std::string(what) + ":" + c.Owner()->Name()); };
    };
    auto s1 = zone->OnTriggerEnterAction.Subscribe(note("zone-enter"));
    auto s2 = zone->OnTriggerExitAction.Subscribe(note("zone-exit"));
    auto s3 = listener->OnEnter.Subscribe(note("store-enter"));
    auto s4 = listener->OnExit.Subscribe(note("store-exit"));

    engine::GameObject* walker = g.runtime.GetScene().Create("Walker");
    walker->GetTransform().SetPosition({0, 0.5f, -10});
    walker->AddComponent<engine::SphereCollider>()->SetLayer(8);
    // One frame at the starting place, so that the first move is a change from outside to inside.
    g.Frames(1);
    // The walker returns to the open place after each visit, which gives each enter its own exit
    // before the next zone is tried.
    for (engine::Vec3 to : {zone->GetTransform().Position(), engine::Vec3(0, 0.5f, -10),
                            listener->GetTransform().Position(), engine::Vec3(0, 0.5f, -10)}) {
        walker->GetTransform().SetPosition(to + engine::Vec3(0, 0.5f, 0));
        g.Frames(2);
    }
    // The whole log is compared, so a repeated enter during the second frame inside would fail
    // too.
    EXPECT_EQ(log, (std::vector<std::string>{"zone-enter:Walker", "zone-exit:Walker", "store-enter:Walker",
                                             "store-exit:Walker"}));
}

TEST(BaseTargetView, AimsAtItsOwnTransformAndTakesNoDamage) {
    engine::Scene scene;
    engine::GameObject* o = scene.Create("Post");
    auto* target = o->AddComponent<BaseTargetView>();
    // Damage goes through the interface, the way code that knows just IAttackTarget would deal it.
    IAttackTarget* asTarget = target;
    EXPECT_EQ(asTarget->Point(), &o->GetTransform());
    asTarget->TakeDamage(DamageData(1000, false));
    EXPECT_TRUE(asTarget->Alive());
    EXPECT_EQ(DamageData(5, SideType::Enemy, false).ToString(), "DamageData: Amount - 5, SideType - Enemy, InPercents - False");
}
