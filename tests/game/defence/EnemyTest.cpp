// Enemies in the real game scene: the generator's one-enemy-a-frame spawning, walking to a
// target and striking it at a fixed interval, death and the pool, the boss's health bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/defence/AIEnemyBoss.h"
#include "game/defence/BaseEnemiesGenerator.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/WeaponItem.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameParamFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/MoneyStorePoint.h"
#include "game/points/PointsFactory.h"
#include "game/ui/HealthBarView.h"
#include "game/defence/AIFactory.h"
#include "game/units/PlayerView.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/core/GameFlags.h"
#include "../points/PointsTestSupport.h"

using namespace game;
using points_test::GameScene;

namespace {

// Each test starts in a scene that has already run for 60 frames. The scene member is built before
// the constructor body uses it.
struct EnemyScene : testing::Test {
    EnemyScene() { g.Frames(60); }
    // Picks the generator by the edge it serves, and gives null if the level has none there, so
    // callers check the result first.
    BaseEnemiesGenerator* Generator(WaveDirection d) {
        for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(PointType::BaseEnemyGenerator))
            if (auto* gen = dynamic_cast<BaseEnemiesGenerator*>(p); gen && gen->Direction() == d) return gen;
        return nullptr;
    }
    AIFactory& Ai() { return g.Get<AIFactory>(); }
    // Every wave of the first level killed, with or without an upgrade window left open.
    void WinTheLevel(bool upgradeWindowOpen);
    GameScene g;
};

TEST_F(EnemyScene, ASubGroupOfThreeSpawnsOnThreeConsecutiveFramesAndTracksTheThird) {
    BaseEnemiesGenerator* gen = Generator(WaveDirection::UpCenter);
    ASSERT_NE(gen, nullptr);
    std::vector<AIEnemyBase*> tracked;
    g.Get<EnemiesWaveSystem>().OnStartTrackingEnemy.Listen([&](AIEnemyBase* e) { tracked.push_back(e); });
    // The entry for another edge comes first and asks for five enemies, so a generator that took
    // the first entry instead of its own would show up in the counts. The wave is passed by
    // address and must stay alive while the spawning runs.
    WaveData wave;
    wave.EnemiesData = {
        WaveEnemiesData{WaveDirection::LeftCenter, 0, {EnemiesData{UnitType::BaseEnemy, 5}}},  // another edge
        WaveEnemiesData{WaveDirection::UpCenter, 0, {EnemiesData{UnitType::BaseEnemy, 3}}}};
    gen->StartSpawn(&wave);
    std::vector<std::size_t> alive;
    // Two frames more than the three enemies need, to show that spawning stops: 1, 2, 3 and then 3
    // again.
    for (int i = 0; i < 5; ++i) {
        g.Frames(1);
        alive.push_back(Ai().Enemies().size());
    }
    EXPECT_EQ(alive, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
    ASSERT_EQ(tracked.size(), 1u);
    // The tracking event comes once for the group, with the last enemy spawned, although all three
    // count as targets.
    EXPECT_EQ(tracked[0], Ai().Enemies()[2]);
    EXPECT_EQ(g.Get<EnemiesWaveSystem>().Targets().size(), 3u);
    for (AIEnemyBase* e : Ai().Enemies()) EXPECT_GT(e->GetTransform().Position().z, 30.0f);  // at the north edge
}

TEST_F(EnemyScene, AnEnemyStrikesThePlayerOnArrivalThenEveryAttackInterval) {
    PlayerView& player = g.Get<PlayerView>();
    player.Owner()->GetComponentInChildren<WeaponItem>(true)->SetShootRadius(0.0f);  // the player holds fire
    AIEnemyBase* e = Ai().SpawnEnemy();
    ASSERT_NE(e, nullptr);
    e->SetPosition(player.GetTransform().Position() + engine::Vec3(4, 0, 0));
    e->StartAttack(TargetType::Player);
    ASSERT_EQ(e->CurrentTarget(), static_cast<IAttackTarget*>(&player));
    const int full = player.Health();
    const int hit = e->GetDamageData().Amount();
    ASSERT_GT(hit, 0);
    int frames = 0;
    // The limit of 600 frames keeps an enemy that never arrives from hanging the test.
    while (e->GetEnemyState() != AIEnemyBase::EnemyState::Attacking && frames < 600) {
        g.Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "never arrived";
    // The first blow lands as the state turns to Attacking, without waiting out an interval.
    EXPECT_EQ(player.Health(), full - hit);
    // Stops three frames short of the interval, where no second blow may have landed. The six
    // frames that follow end three past it, so the blow may be a few frames off but must come
    // exactly once.
    g.Frames(static_cast<int>(AIEnemyBase::AttackInterval * 60) - 3);
    EXPECT_EQ(player.Health(), full - hit);
    g.Frames(6);
    EXPECT_EQ(player.Health(), full - 2 * hit);
}

TEST_F(EnemyScene, ADeadEnemySwellsThenGoesBackToItsPoolAndASecondLethalHitDoesNothing) {
    AIEnemyBase* e = Ai().SpawnEnemy();
    ASSERT_NE(e, nullptr);
    int deaths = 0;
    e->OnDie.Listen([&](IAttackTarget*) { ++deaths; });
    // Damage equal to the remaining health is already lethal. The much larger second hit must not
    // raise OnDie again.
    e->TakeDamage(DamageData(e->Health(), false));
    e->TakeDamage(DamageData(1000, false));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(e->Alive());
    // After 10 frames the dead enemy is larger than normal and still listed; by 25 frames it has
    // left the list.
    g.Frames(10);
    EXPECT_GT(e->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Ai().Enemies().size(), 1u);
    g.Frames(15);
    EXPECT_TRUE(Ai().Enemies().empty());
    // A pooled enemy may be one that died earlier, so spawning has to restore both its life and
    // its scale.
    AIEnemyBase* again = Ai().SpawnEnemy();
    EXPECT_TRUE(again->Alive());
    EXPECT_FLOAT_EQ(again->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(EnemyScene, TheKillsCoinsAndHitsComeFromItsParametersTruncated) {
    AIEnemyBase* e = Ai().SpawnEnemy();
    ASSERT_NE(e, nullptr);
    struct Case {
        float soft;
        int coins;
    };
    // A soft value of 2.5 pays 3 coins, 3.0 pays 3 and 0 pays none. The damage below behaves
    // differently: 7.9 strikes for 7.
    for (Case c : {Case{2.5f, 3}, Case{3.0f, 3}, Case{0.0f, 0}}) {
        g.Get<GameParamFactory>().GetParam(e, GameParamType::Soft)->SetValue(c.soft, false);
        EXPECT_EQ(e->RewardCoins(), c.coins) << c.soft;
    }
    g.Get<GameParamFactory>().GetParam(e, GameParamType::Damage)->SetValue(7.9f, false);
    // The damage is set before the enemy goes back and read after the next spawn, so the changed
    // parameter must carry over to the enemy that comes out.
    Ai().RemoveBaseEnemy(e);
    AIEnemyBase* again = Ai().SpawnEnemy();
    EXPECT_EQ(again->GetDamageData().Amount(), 7);
}

TEST_F(EnemyScene, ABossHealthBarStaysHiddenUntilTheFirstHitAndFollowsIt) {
    AIEnemyBoss* boss = Ai().SpawnEnemyBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->HealthBar(), nullptr);
    EXPECT_FALSE(boss->HealthBarShown());
    boss->TakeDamage(DamageData(10, false));
    EXPECT_TRUE(boss->HealthBarShown());
    // The bar's target value stands for full health here, so a hit of 10 leaves the current value
    // 10 below it.
    EXPECT_FLOAT_EQ(boss->HealthBar()->CurrentValue(), boss->HealthBar()->TargetValue() - 10);
    boss->SetPosition({5, 0, 5});
    // The bar catches up with the boss on a frame, not inside SetPosition. It then hangs 3.5 above
    // the boss, which stands at height 0.
    g.Frames(1);
    const engine::Vec3 bar = boss->HealthBar()->GetTransform().Position();
    EXPECT_NEAR(bar.x, 5.0f, 1e-3);
    EXPECT_NEAR(bar.y, 3.5f, 1e-3);
}

}  // namespace

namespace {

TEST_F(EnemyScene, KillingEveryWaveOfTheFirstLevelWinsItWithTheVictoryWindow) {
    WinTheLevel(false);
}

// The player stood in the upgrade station's window as the last enemy fell: the window gives
// way to the victory window, which would otherwise find the slot taken and never open.
TEST_F(EnemyScene, TheVictoryWindowOpensOverAnOpenUpgradeWindow) {
    WinTheLevel(true);
}

// Shared by both victory tests. The flags are set before ContinueSpawn, then every round runs 60
// frames and kills whatever has spawned, until the system reports victory. A failed ASSERT leaves
// only this helper, not the test that called it.
void EnemyScene::WinTheLevel(bool upgradeWindowOpen) {
    auto& flags = g.project.Flags();
    flags.Set(GameFlag::CanSpawnEnemies, true);
    flags.Set(GameFlag::BuyHelper, true);
    flags.Set(GameFlag::AsistantStartWorking, true);
    auto& waves = g.Get<EnemiesWaveSystem>();
    ASSERT_GT(waves.WavesOnLevel(), 1);
    waves.ContinueSpawn();
    int waveEnds = 0;
    waves.OnWaveEnd.Listen([&] { ++waveEnds; });
    auto& windows = g.Get<WindowsSystem>();
    // At most 300 rounds, so a level that cannot be won fails at the check below instead of
    // looping for ever.
    for (int second = 0; second < 300 && !waves.Victory(); ++second) {
        g.Frames(60);
        // Checked in each round before the killing, so the window is open whichever round turns
        // out to be the last.
        if (upgradeWindowOpen && !windows.GetWindow<UpgradePoliceWindow>()->IsOpened())
            windows.OpenWindow<UpgradePoliceWindow>({std::any(std::vector<UpgradeWindowType>{UpgradeWindowType::Player})});
        for (IAttackTarget* e : Ai().GetAllEnemies()) e->TakeDamage(DamageData(100000, false));
    }
    ASSERT_TRUE(waves.Victory());
    EXPECT_EQ(waveEnds, waves.WavesOnLevel() - 1);  // the last wave ends by the victory check
    EXPECT_EQ(g.Get<GameSystem>().WaveOnLevel(), 0.0f);
    auto* victory = g.Get<WindowsSystem>().GetWindow<VictoryWindow>();
    ASSERT_NE(victory, nullptr);
    // Read with no further frame after the loop, so the victory window must already be open when
    // victory is reported.
    const auto open = g.Get<WindowsSystem>().OpenWindowNames();
    EXPECT_NE(std::find(open.begin(), open.end(), "VictoryWindow"), open.end());
    EXPECT_FLOAT_EQ(victory->Reward(), 10.0f);
    EXPECT_EQ(std::find(open.begin(), open.end(), "UpgradePoliceWindow"), open.end());
}

}  // namespace

TEST_F(EnemyScene, AKillPaysItsCoinsIntoTheNearestMoneyStore) {
    // The loop keeps the last soft-currency store it finds and measures no distance. The enemy is
    // placed one unit from that store, which is what makes it the near one.
    MoneyStorePoint* near = nullptr;
    for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(PointType::MoneyStore))
        if (auto* s = dynamic_cast<MoneyStorePoint*>(p); s && s->Currency() == GameParamType::Soft) near = s;
    ASSERT_NE(near, nullptr);
    AIEnemyBase* e = Ai().SpawnEnemy();
    ASSERT_NE(e, nullptr);
    e->GetTransform().SetPosition(near->GetTransform().Position() + engine::Vec3(1, 0, 0));
    g.Get<GameParamFactory>().GetParam(e, GameParamType::Soft)->SetValue(3.0f, false);
    auto& items = g.Get<CollectableItemsFactory>();
    // The store may already hold money, so both counts are taken before the kill and only the
    // growth of 3 is checked.
    const auto before = near->PendingUnits();
    const int bundles = items.GetItemCountFromStorageNotMove(near->Storage(), GameParamType::Soft);
    e->TakeDamage(DamageData(e->Health(), false));
    g.Frames(120);  // swelling, then the jump onto the pile
    EXPECT_EQ(near->PendingUnits(), before + 3);
    // The coins rest on the store's pile: none is left loose on the ground.
    EXPECT_EQ(items.GetItemCountFromStorageNotMove(near->Storage(), GameParamType::Soft), bundles + 3);
    // An item without a parent would be lying loose in the scene.
    for (const CollectableItem* i : items.Items()) EXPECT_NE(i->Parent(), nullptr);
}
