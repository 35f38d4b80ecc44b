// Damage, death, respawn at the spawn point, and what dying resets.
#include "PlayerScene.h"

#include "game/core/InvokeSystem.h"
#include "game/ui/HealthBarView.h"
#include "game/ui/UIFactory.h"

namespace units_test {

namespace {
// Counts the delayed calls still queued for this player. The cast gives the address of its IInvoke
// part, which is the type the owner is compared with and may differ from the address of the whole
// object.
int PendingDeaths(const PlayerView& player) {
    int n = 0;
    for (const auto& call : InvokeSystem::Pending()) n += call.Owner == static_cast<const IInvoke*>(&player);
    return n;
}
}  // namespace

using PlayerHealth = PlayerScene;

TEST_F(PlayerHealth, DamagePastZeroKillsOnceAndTheRespawnRestoresEverything) {
    int deaths = 0;
    auto died = Player().OnDie.Subscribe([&](IAttackTarget* t) {
        EXPECT_EQ(t, static_cast<IAttackTarget*>(&Player()));
        ++deaths;
    });
    int dummy = 0;
    Player().AddAsistant(reinterpret_cast<AIAssistant*>(&dummy));  // a stand-in: the list never looks inside
    // Away from the spawn point, so that being back there later proves that the respawn moved the
    // player.
    Player().SetPosition({5, 0, 5});

    // 95 of 100 leaves 5, so the hit of 15 below is the killing one and takes the health to -10;
    // it is not held at zero.
    Player().TakeDamage(DamageData(95, false));
    ASSERT_EQ(Player().Health(), 5);
    EXPECT_TRUE(Player().HealthBar()->Owner()->ActiveSelf());  // shown on the first hit
    Player().TakeDamage(DamageData(15, false));
    EXPECT_EQ(Player().Health(), -10);
    EXPECT_FALSE(Player().Alive());
    EXPECT_EQ(Player().State(), UnitState::Die);
    EXPECT_TRUE(Get<PlayerInputSystem>().IsBlocked());
    Player().TakeDamage(DamageData(10, false));  // while dying: only the number drops
    EXPECT_EQ(Player().Health(), -20);
    // The hit taken while dying must not queue a second death.
    EXPECT_EQ(PendingDeaths(Player()), 1);

    Player().StartShooting();  // the dead do not shoot
    EXPECT_FALSE(Player().IsPlayerStartShooting());
    EXPECT_EQ(Player().State(), UnitState::Die);

    // The two steps bracket the delay: no death is reported at 1.9 s, and exactly one by 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(deaths, 0);
    Seconds(0.2f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Player().Alive());
    EXPECT_EQ(Player().Health(), static_cast<int>(Param(GameParamType::Health)));
    // The assistant added above is gone from the list after the respawn.
    EXPECT_FALSE(Player().CheckAsistans());
    EXPECT_EQ(Player().State(), UnitState::Respawn);
    EXPECT_FALSE(Get<PlayerInputSystem>().IsBlocked());
    EXPECT_LT(glm::distance(Position(), SpawnPoint()), 1e-3f);
    EXPECT_FALSE(Player().HealthBar()->Owner()->ActiveSelf());
    // Waits longer than the first death took, so a second one left in the queue would show.
    Seconds(3.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerHealth, ShootingRaisesTheArmAndResetsTheBar) {
    Player().TakeDamage(DamageData(30, false));
    Player().StartShooting();
    EXPECT_TRUE(Player().IsPlayerStartShooting());
    // The hand value is -1 while the arm is raised and 0 once shooting stops.
    EXPECT_FLOAT_EQ(Player().GetAnimatorFloat(BaseUnitView::AnimationFloat::Hand), -1.0f);
    EXPECT_FLOAT_EQ(Player().HealthBar()->TargetValue(), 70.0f);
    // No frame has run since the hit, so the bar must jump to 100 - 30 = 70 instead of gliding
    // there.
    EXPECT_FLOAT_EQ(Player().HealthBar()->CurrentValue(), 70.0f);
    Player().StopShooting();
    EXPECT_FALSE(Player().IsPlayerStartShooting());
    EXPECT_FLOAT_EQ(Player().GetAnimatorFloat(BaseUnitView::AnimationFloat::Hand), 0.0f);
}

TEST_F(PlayerHealth, EachLevelLoadKeepsOneHealthBar) {
    HealthBarView* first = Player().HealthBar();
    ASSERT_NE(first, nullptr);
    // The level's own bars (a gate's) come and go with it.
    const std::size_t bars = Get<UIFactory>().HealthBars().size();
    // A bar left behind at each load would make the count grow by three.
    for (int i = 0; i < 3; ++i) Get<LevelSystem>().LoadLevel(1);
    EXPECT_EQ(Get<UIFactory>().HealthBars().size(), bars);
}

}  // namespace units_test
