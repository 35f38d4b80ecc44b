// The shipped compounds: each level is its own template, and enemies from every edge its
// generators stand on find their way around the walls to the gate and strike it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../points/PointsTestSupport.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/BaseEnemiesGenerator.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/GateView.h"
#include "game/defence/WeaponItem.h"
#include "game/points/PointsFactory.h"
#include "game/units/PlayerView.h"

using namespace game;

TEST(Levels, EveryEdgeOfEveryLevelSendsItsEnemiesToTheGate) {
    struct Case {
        int level;
        std::set<WaveDirection> edges;
    };
    const Case cases[] = {
        {1, {WaveDirection::UpCenter, WaveDirection::UpLeft, WaveDirection::UpRight}},
        {2, {WaveDirection::UpCenter, WaveDirection::UpLeft, WaveDirection::UpRight, WaveDirection::RightCenter}},
        {3, {WaveDirection::UpCenter, WaveDirection::UpLeft, WaveDirection::UpRight, WaveDirection::RightCenter,
             WaveDirection::LeftCenter}},
    };
    for (const Case& c : cases) {
        points_test::GameScene g;
        for (int i = 1; i < c.level; ++i) g.Get<GameSystem>().IncLevel();
        g.Get<LevelSystem>().LoadNextLevel();
        testing_support::LandNow(g.installer.Container());
        ASSERT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), c.level);
        g.Get<PlayerView>().Owner()->GetComponentInChildren<WeaponItem>(true)->SetShootRadius(0.0f);

        auto& points = g.Get<PointsFactory>();
        std::set<WaveDirection> edges;
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::BaseEnemyGenerator))
            edges.insert(static_cast<BaseEnemiesGenerator*>(p)->Direction());
        EXPECT_EQ(edges, c.edges) << "level " << c.level;

        // Two enemies from each edge, all at once.
        WaveData wave;
        for (WaveDirection d : c.edges) wave.EnemiesData.push_back({d, 0, {EnemiesData{UnitType::BaseEnemy, 2}}});
        auto* gate = static_cast<GateView*>(points.GetPointViewTypeOf(PointType::Gate));
        ASSERT_NE(gate, nullptr);
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::BaseEnemyGenerator))
            static_cast<BaseEnemiesGenerator*>(p)->StartSpawn(&wave);
        // Every one of them comes round to the gate (the front strikes it, the rest crowd
        // behind them) before it breaks and lets them in.
        g.Frames(10);  // one enemy a frame
        const std::vector<AIEnemyBase*> enemies = gate->NearestEnemies();
        EXPECT_EQ(enemies.size(), 2 * c.edges.size()) << "level " << c.level;
        std::vector<float> closest(enemies.size(), 1e9f);
        for (int second = 0; second < 50 && gate->Alive(); ++second) {
            g.Frames(60);
            for (std::size_t i = 0; i < enemies.size(); ++i)
                closest[i] = std::min(closest[i], glm::distance(enemies[i]->GetTransform().Position(),
                                                                gate->GetTransform().Position()));
        }
        for (float d : closest) EXPECT_LT(d, 6.0f) << "level " << c.level;
        EXPECT_LT(gate->Health(), gate->MaxHealth()) << "level " << c.level;
    }
}

TEST(Levels, PastTheLastLevelTheLastCompoundReplaysWithItsWaves) {
    points_test::GameScene g;
    const auto& waves = g.Get<GameBalanceConfigs>().DefaultBalance().WavesData;
    const int last = g.Get<GameBalanceConfigs>().DefaultBalance().MaxLevels;
    for (int i = 1; i <= last; ++i) g.Get<GameSystem>().IncLevel();  // level last + 1
    g.Get<LevelSystem>().LoadNextLevel();
    ASSERT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), last);
    EXPECT_EQ(g.Get<EnemiesWaveSystem>().WavesOnLevel(),
              static_cast<int>(waves[static_cast<std::size_t>(last - 1)].WavesOnLevel.size()));
}
