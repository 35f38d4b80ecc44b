// Until the guide's steps exist, a new game's waves are paced by the guide's stand-in: the
// first wave waits for the first weapon to be fed, and each later wave follows the one
// before without anyone asking.
#include <gtest/gtest.h>

#include <vector>

#include "../points/PointsTestSupport.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/AIFactory.h"
#include "game/defence/EnemiesWaveSystem.h"

using namespace game;

TEST(WavePacing, TheFirstWaveWaitsForAFedWeaponAndTheNextOnesFollowOnTheirOwn) {
    points_test::GameScene g;
    auto& waves = g.Get<EnemiesWaveSystem>();
    auto& ai = g.Get<AIFactory>();
    std::vector<int> started;
    auto sub = waves.OnWaveStart.Subscribe([&](const WaveData* w) { started.push_back(w->Id); });

    g.Frames(60 * 10);  // three times the first delay
    EXPECT_STREQ(waves.WaveState(), "delay");
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(ai.Enemies().empty());

    g.Get<AppEventProvider>().TriggerEvent(AppEventType::Tutorial, GameEvents::PutInWeapon);
    EXPECT_TRUE(g.project.Flags().Has(GameFlag::CanSpawnEnemies));
    g.Frames(60 * 3 + 30);  // the first wave's full delay again
    ASSERT_EQ(started, std::vector<int>{0});
    EXPECT_FALSE(ai.Enemies().empty());

    // The wave is cleared; the next one's delay runs by itself.
    const std::vector<AIEnemyBase*> alive = ai.Enemies();
    for (AIEnemyBase* e : alive) e->TakeDamage(DamageData(e->Health(), false));
    g.Frames(60 * 6);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}
