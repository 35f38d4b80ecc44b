// The helicopter of a level: it flies the player in, its landing starts the waves, and
// after victory it picks the player up again.
#include <gtest/gtest.h>

#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/units/PlayerView.h"
#include "../points/PointsTestSupport.h"

using namespace game;

TEST(Copter, LandsThePlayerThenStartsTheWavesAndLiftsThePlayerAway) {
    points_test::GameScene g(STACKADE_DATA_DIR, false);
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
