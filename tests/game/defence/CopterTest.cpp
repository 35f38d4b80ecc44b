// The helicopter of a level: it flies the player in, its landing starts the waves, and
// after victory it picks the player up again.
#include <gtest/gtest.h>

#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/units/PlayerView.h"
#include "support/TempDataDir.h"
#include "../points/PointsTestSupport.h"

using namespace game;

TEST(Copter, LandsThePlayerThenStartsTheWavesAndLiftsThePlayerAway) {
    testing_support::TempDataDir data;
    data.EditJson("levels/Level1.json", [](nlohmann::json& level) {
        for (auto& child : level["children"])
            if (child["name"] == "Copter") child["active"] = true;
    });
    points_test::GameScene g(data.Dir());
    auto& waves = g.Get<EnemiesWaveSystem>();
    ASSERT_NE(waves.Copter(), nullptr);
    PlayerView& player = g.Get<PlayerView>();
    g.Frames(60);
    EXPECT_EQ(waves.Copter()->Dump(), "landing");
    EXPECT_STREQ(waves.WaveState(), "none");  // the waves wait for the landing
    EXPECT_EQ(player.Owner()->Parent(), waves.Copter()->Owner());
    g.Frames(60 * 3 + 10);
    EXPECT_EQ(waves.Copter()->Dump(), "landed");
    EXPECT_STREQ(waves.WaveState(), "delay");
    EXPECT_NE(player.Owner()->Parent(), waves.Copter()->Owner());

    waves.Copter()->ClimbPlayer();
    EXPECT_EQ(waves.Copter()->Dump(), "leaving");
    g.Frames(60 * 3);
    EXPECT_EQ(player.Owner()->Parent(), waves.Copter()->Owner());  // picked up after 2 s
}
