// The shipped compounds: each level is its own template, and enemies from every edge its
// generators stand on find their way around the walls to the nearest of its gates and strike it.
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

// Loads each level in a fresh scene and checks that its generators and gates match a table. It
// then sends a wave through the generators and follows the enemies each gate reports until the
// gates fall or a minute of game time passes. A level is chosen by raising the GameSystem counter
// before LevelSystem loads, so that order matters in both tests. The second test raises the
// counter past the last level and checks which compound and waves come back.
TEST(Levels, EveryEdgeOfEveryLevelSendsItsEnemiesToTheNearestGate) {
    struct Case {
        int level;
        std::set<WaveDirection> edges;
        std::size_t gates;
    };
    const Case cases[] = {
        {1, {WaveDirection::UpCenter, WaveDirection::UpLeft, WaveDirection::UpRight}, 1},
        {2, {WaveDirection::UpCenter, WaveDirection::UpLeft, WaveDirection::RightCenter, WaveDirection::RightLower}, 2},
        {3,
         {WaveDirection::UpCenter, WaveDirection::UpRight, WaveDirection::RightCenter, WaveDirection::LeftCenter,
          WaveDirection::LeftUpper},
         3},
    };
    for (const Case& c : cases) {
        points_test::GameScene g;
        // The count starts at level 1, so reaching level n takes n - 1 increments: for level 3 the
        // loop runs with i = 1 and 2.
        for (int i = 1; i < c.level; ++i) g.Get<GameSystem>().IncLevel();
        g.Get<LevelSystem>().LoadNextLevel();
        testing_support::LandNow(g.installer.Container());
        ASSERT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), c.level);
        // With no reach the player's gun stays out of the fight, so the enemy counts and distances
        // below depend on the wave alone.
        g.Get<PlayerView>().Owner()->GetComponentInChildren<WeaponItem>(true)->SetShootRadius(0.0f);

        auto& points = g.Get<PointsFactory>();
        // A set drops duplicates, so the comparison tells which edges are covered, not how many
        // generators stand on them.
        std::set<WaveDirection> edges;
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::BaseEnemyGenerator))
            edges.insert(static_cast<BaseEnemiesGenerator*>(p)->Direction());
        EXPECT_EQ(edges, c.edges) << "level " << c.level;
        std::vector<GateView*> gates;
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::Gate)) gates.push_back(static_cast<GateView*>(p));
        ASSERT_EQ(gates.size(), c.gates) << "level " << c.level;

        // Two enemies from each edge, all at once.
        WaveData wave;
        // Every edge gets its own entry of two, so level 2 with four edges sends eight enemies.
        for (WaveDirection d : c.edges) wave.EnemiesData.push_back({d, 0, {EnemiesData{UnitType::BaseEnemy, 2}}});
        for (BasePointView* p : points.GetPointsViewTypeOf(PointType::BaseEnemyGenerator))
            static_cast<BaseEnemiesGenerator*>(p)->StartSpawn(&wave);
        // Twelve frames cover the largest case, five edges with two enemies each, even if only one
        // of the ten appears per frame.
        g.Frames(12);  // one enemy a frame
        // Each gate is handed the enemies of the edges nearest to it, and every edge's enemies
        // come round the walls to their gate (the front strikes it, the rest crowd behind)
        // before it breaks and lets them in.
        std::size_t handed = 0;
        for (GateView* gate : gates) {
            const std::vector<AIEnemyBase*> enemies = gate->NearestEnemies();
            EXPECT_FALSE(enemies.empty()) << "level " << c.level << ": no edge sends its enemies to the gate at "
                                          << gate->GetTransform().Position().x << ", " << gate->GetTransform().Position().z;
            handed += enemies.size();
        }
        // The total catches an enemy that no gate was given as well as one counted at two gates;
        // level 3 must reach exactly 10.
        EXPECT_EQ(handed, 2 * c.edges.size()) << "level " << c.level;
        std::vector<std::vector<float>> closest;
        // One slot per enemy on the gate's list. The huge start value is replaced by the first
        // measurement, and a slot that is never measured keeps it and fails the 6.0 check at the
        // end.
        for (GateView* gate : gates) closest.emplace_back(gate->NearestEnemies().size(), 1e9f);
        auto anyStanding = [&] {
            return std::any_of(gates.begin(), gates.end(), [](GateView* gate) { return gate->Alive(); });
        };
        // Distances are sampled once per 60 frames, so an approach between two samples goes
        // unseen. The loop ends early once no gate stands.
        for (int second = 0; second < 60 && anyStanding(); ++second) {
            g.Frames(60);
            for (std::size_t k = 0; k < gates.size(); ++k) {
                // A fallen gate is skipped, which keeps the distances measured while it still
                // stood.
                if (!gates[k]->Alive()) continue;
                const std::vector<AIEnemyBase*>& enemies = gates[k]->NearestEnemies();
                // The list is fetched again each second and may have changed length since the
                // slots were made, hence both bounds. Slots go by list position, not by enemy
                // identity.
                for (std::size_t i = 0; i < enemies.size() && i < closest[k].size(); ++i)
                    closest[k][i] = std::min(closest[k][i], glm::distance(enemies[i]->GetTransform().Position(),
                                                                          gates[k]->GetTransform().Position()));
            }
        }
        for (std::size_t k = 0; k < gates.size(); ++k) {
            for (float d : closest[k]) EXPECT_LT(d, 6.0f) << "level " << c.level << ", gate " << k;
            // One strike is enough here; the gate does not have to break within the minute.
            EXPECT_LT(gates[k]->Health(), gates[k]->MaxHealth()) << "level " << c.level << ", gate " << k;
        }
    }
}

TEST(Levels, PastTheLastLevelTheLastCompoundReplaysWithItsWaves) {
    points_test::GameScene g;
    const auto& waves = g.Get<GameBalanceConfigs>().DefaultBalance().WavesData;
    const int last = g.Get<GameBalanceConfigs>().DefaultBalance().MaxLevels;
    // Unlike the loop in the test above, this one includes its upper bound: with three levels it
    // increments three times and ends at 4, one past the last.
    for (int i = 1; i <= last; ++i) g.Get<GameSystem>().IncLevel();  // level last + 1
    g.Get<LevelSystem>().LoadNextLevel();
    ASSERT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), last);
    // The balance lists waves from index 0, so the waves of level `last` sit at last - 1.
    EXPECT_EQ(g.Get<EnemiesWaveSystem>().WavesOnLevel(),
              static_cast<int>(waves[static_cast<std::size_t>(last - 1)].WavesOnLevel.size()));
}
