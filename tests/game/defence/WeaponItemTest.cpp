// The player's gun, under the real player of the game scene, against a stand-in enemy.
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
    engine::GameObject* gunObject = g.runtime.GetScene().Create("Gun", player.Owner());
    engine::GameObject* model = gunObject->CreateChild("Model");
    model->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
    engine::GameObject* muzzle = model->CreateChild("Muzzle");
    muzzle->GetTransform().SetLocalPosition(Vec3(0, 0, 0.4f));
    auto* gun = gunObject->AddComponent<WeaponItem>();
    gun->SetParts(&muzzle->GetTransform(), &model->GetTransform());
    gun->SetShootRadius(25.0f);
    gun->Construct(g.installer.Container());
    gun->Init();
    const DamageData damage(2, false);
    gun->SetWeaponParams(&damage, 0.25f);

    g.Frames(2);  // the player lands at its start point
    engine::GameObject* o = g.runtime.GetScene().Create("Enemy");
    o->GetTransform().SetPosition(gunObject->GetTransform().Position() + Vec3(0, 0, -4));
    auto* body = o->AddComponent<engine::SphereCollider>(0.5f);
    body->SetLayer(EnemyLayer);
    body->SetCenter(Vec3(0, 1, 0));
    auto* enemy = o->AddComponent<StandInTarget>();

    g.Frames(75);
    EXPECT_EQ(gun->CurrentTarget(), enemy);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(player.IsPlayerStartShooting());
    g.Frames(60);
    EXPECT_GE(enemy->hits, 3);
    EXPECT_EQ(enemy->damageTaken, enemy->hits * 2);

    // Out of reach (radius 5): first the target is forgotten, a second later the gun hides.
    o->GetTransform().SetPosition(gunObject->GetTransform().Position() + Vec3(0, 0, -5.5f));
    g.Frames(150);
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(player.IsPlayerStartShooting());
    const int hits = enemy->hits;
    g.Frames(60);
    EXPECT_EQ(enemy->hits, hits);
}
