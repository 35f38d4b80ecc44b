// The pools a level needs, from its data: enemies of its busiest waves and what its holders
// keep, with a quarter on top.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/economy/WaveData.h"
#include "game/items/LooseItemsSpawner.h"
#include "game/points/MoneyStorePoint.h"
#include "game/root/LevelPoolSizes.h"

using namespace game;

namespace {
WaveData Wave(int bases, int bosses, int groups = 1) {
    WaveData w;
    for (int g = 0; g < groups; ++g) {
        WaveEnemiesData group;
        if (bases) group.Enemies.push_back({UnitType::BaseEnemy, bases});
        if (bosses) group.Enemies.push_back({UnitType::EnemyBoss, bosses});
        w.EnemiesData.push_back(group);
    }
    return w;
}
}  // namespace

TEST(LevelPoolSizes, EnemiesOfTheTwoBusiestWavesInARowKindByKind) {
    const struct {
        std::vector<WaveData> waves;
        std::size_t bases, bosses;
    } cases[] = {
        {{}, 0, 0},
        {{Wave(4, 0)}, 4, 0},
        {{Wave(4, 0), Wave(6, 1), Wave(2, 0)}, 10, 1},
        {{Wave(9, 0), Wave(1, 0), Wave(1, 2), Wave(0, 1)}, 10, 3},
        {{Wave(3, 1, 2), Wave(2, 0)}, 8, 2},  // groups of a wave add up
    };
    for (const auto& c : cases) {
        const auto [bases, bosses] = LevelPoolSizes::BusiestWaves(c.waves);
        EXPECT_EQ(bases, c.bases);
        EXPECT_EQ(bosses, c.bosses);
    }
}

TEST(LevelPoolSizes, ItemsAreWhatTheHoldersKeepAndThePlayersLoadWithAQuarterMore) {
    engine::Scene scene;
    engine::GameObject* level = scene.Create("Level");
    level->CreateChild("Store")->AddComponent<MoneyStorePoint>();  // holds 30 by default
    engine::GameObject* forSale = level->CreateChild("ForSale");
    forSale->CreateChild("Store")->AddComponent<MoneyStorePoint>();
    forSale->SetActive(false);  // a station not yet bought counts too
    EXPECT_EQ(LevelPoolSizes::ItemsHeld(*level), 60u);

    const auto needs = LevelPoolSizes::Needs({Wave(8, 0), Wave(8, 2)}, *level, 20);
    auto need = [&](const char* pool) {
        for (const auto& n : needs)
            if (n.pool == pool) return n.count;
        return std::size_t{0};
    };
    EXPECT_EQ(need("CollectableItem"), 100u);  // (60 + 20) and a quarter
    EXPECT_EQ(need("AIEnemyBase"), 20u);
    EXPECT_EQ(need("AIEnemyBoss"), 3u);
    EXPECT_EQ(need("HealthBarView"), 23u);
}
