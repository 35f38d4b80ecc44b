// The real player's gun against a stand-in enemy.
#include <cmath>

#include "../points/PointsTestSupport.h"
#include "WeaponTestFixture.h"
#include "engine/scene/Transform.h"
#include "game/defence/WeaponItem.h"
#include "game/units/PlayerView.h"

using namespace points_test;
using defence_test::StandInTarget;
using engine::Vec3;

TEST(WeaponItemTest, ShootsWhileAnEnemyIsInReachAndStopsOnceItIsGone) {
    GameScene g;
    PlayerView& player = g.Get<PlayerView>();
    auto* gun = player.Owner()->GetComponentInChildren<WeaponItem>(true);
    ASSERT_NE(gun, nullptr);
    engine::GameObject* gunObject = gun->Owner();
    engine::GameObject* model = gunObject->Find("Pivot");
    ASSERT_NE(model, nullptr);
    // The radius is compared as a squared distance: 25 means a reach of 5, so the enemy at 4 is
    // inside and at 5.5 it is outside.
    gun->SetShootRadius(25.0f);
    const DamageData damage(2, false);
    gun->SetWeaponParams(&damage, 0.25f);

    g.Frames(2);  // the player lands at its start point
    engine::GameObject* o = g.runtime.GetScene().Create("Enemy");
    const Vec3 ground = gunObject->GetTransform().Position() * Vec3(1, 0, 1);  // the gun is at hand height
    o->GetTransform().SetPosition(ground + Vec3(0, 0, -4));
    auto* body = o->AddComponent<engine::SphereCollider>(0.5f);
    body->SetLayer(EnemyLayer);
    // Lifts the sphere to span heights 0.5 to 1.5 above the ground, where bullets fired from hand
    // height can meet it.
    body->SetCenter(Vec3(0, 1, 0));
    auto* enemy = o->AddComponent<StandInTarget>();

    g.Frames(75);
    EXPECT_EQ(gun->CurrentTarget(), enemy);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(player.IsPlayerStartShooting());
    g.Frames(60);
    // A shot every 0.25 s allows about four in this last second alone, so asking for three leaves
    // slack for aiming and flight.
    EXPECT_GE(enemy->hits, 3);
    EXPECT_EQ(enemy->damageTaken, enemy->hits * 2);

    // Out of reach (radius 5): first the target is forgotten, a second later the gun hides.
    o->GetTransform().SetPosition(ground + Vec3(0, 0, -5.5f));
    g.Frames(150);
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(player.IsPlayerStartShooting());
    // Taken after 150 frames out of reach, so bullets still in flight when the enemy moved are not
    // mistaken for new shots.
    const int hits = enemy->hits;
    g.Frames(60);
    EXPECT_EQ(enemy->hits, hits);
}

TEST(WeaponItemTest, AfterTheRespawnTheGunFiresAtTheNextEnemyInReach) {
    GameScene g;
    PlayerView& player = g.Get<PlayerView>();
    auto* gun = player.Owner()->GetComponentInChildren<WeaponItem>(true);
    ASSERT_NE(gun, nullptr);
    gun->SetShootRadius(25.0f);
    g.Frames(2);
    engine::GameObject* o = g.runtime.GetScene().Create("Enemy");
    auto* body = o->AddComponent<engine::SphereCollider>(0.5f);
    body->SetLayer(EnemyLayer);
    body->SetCenter(Vec3(0, 1, 0));
    auto* enemy = o->AddComponent<StandInTarget>();
    // Reads the gun's position at each call, so the second call places the enemy beside the
    // respawned player rather than at the old spot.
    auto inReach = [&] {
        o->GetTransform().SetPosition(gun->Owner()->GetTransform().Position() * Vec3(1, 0, 1) + Vec3(0, 0, -4));
    };
    inReach();
    g.Frames(90);
    ASSERT_GT(enemy->hits, 0);

    // Killed while firing: the gun stops; two seconds later the player stands at its spawn.
    player.TakeDamage(DamageData(player.Health() + 100, false));
    // One second falls inside the two-second wait, so the player must still be dead; 90 more
    // frames bring the total to 2.5 s.
    g.Frames(60);
    ASSERT_FALSE(player.Alive());
    const int whileDead = enemy->hits;
    g.Frames(90);
    ASSERT_TRUE(player.Alive());

    inReach();
    g.Frames(150);
    EXPECT_GT(enemy->hits, whileDead);
    EXPECT_EQ(gun->CurrentTarget(), enemy);
}
