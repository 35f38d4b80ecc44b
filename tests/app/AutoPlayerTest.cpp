// The autoplay player in a real game of the first level.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameStepper.h"
#include "app/InputFeed.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/ProgressGuard.h"
#include "app/autoplay/SeenState.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"
#include "support/TempDataDir.h"

using app::autoplay::Observation;
using app::autoplay::Plan;
using app::autoplay::ProgressGuard;
using app::autoplay::Station;

namespace {

// A new game of the first level, its random numbers seeded, stepped with the autoplay player
// at the controls.
struct BotGame {
    explicit BotGame(std::uint32_t seed)
        : seeded((engine::Random::SeedAll(seed), true)), game({STACKADE_DATA_DIR, tmp / "prefs.json", {}}),
          started(game.Start()), stepper(game), feed(game), bot(game, feed) {
        stepper.BeforeEachStep([this](long long s) { bot.BeforeStep(s); });
    }
    testing_support::TempDir tmp;
    bool seeded;
    game::Game game;
    bool started;
    app::GameStepper stepper;
    app::InputFeed feed;
    app::autoplay::AutoPlayer bot;
};

}  // namespace

// A goal that outranks every other and counts as met as soon as it is taken would be chosen
// again at every look for ever; the player gives it up after a while without progress, says
// so, and gets on with the level.
TEST(AutoPlayer, GivesUpAGoalChosenAgainAndAgainWithoutProgressAndPlaysOn) {
    BotGame play(1);
    ASSERT_TRUE(play.started);
    game::Game& g = play.game;
    app::GameStepper& stepper = play.stepper;
    app::autoplay::AutoPlayer& bot = play.bot;

    // Where the player stands at the first look: the planted goal's zone, around it.
    std::optional<Station> spot;
    bot.Chooser().Add({"stand here", [&spot](const Observation& o, const app::autoplay::Memory&) -> std::optional<Plan> {
                           if (!spot) {
                               spot.emplace();
                               spot->id = 999;
                               spot->hasZone = true;
                               spot->zone = {o.playerX - 1, o.playerZ - 1, o.playerX + 1, o.playerZ + 1};
                           }
                           Plan p;
                           p.goal = "stand here";
                           p.priority = 5000;
                           p.spot = [&spot](const Observation&) { return spot; };
                           p.stationId = spot->id;
                           p.done = [](const Observation&) { return true; };
                           return p;
                       }});

    engine::LogCapture log;
    const std::string line = "gives up \"stand here\" (station 999)";
    double gaveUpAt = -1;
    for (long long i = 0; i < app::GameStepper::StepsIn(ProgressGuard::StallSeconds + 10) && gaveUpAt < 0; ++i) {
        stepper.Step();
        if (log.Contains(line)) gaveUpAt = static_cast<double>(i) / app::GameStepper::StepsIn(1);
    }
    ASSERT_GT(gaveUpAt, 0) << "never given up; the bot follows \"" << bot.CurrentGoal() << "\"\n" << log.Text();
    // The guide's first steps in the opening seconds count as something moving on.
    EXPECT_GE(gaveUpAt, ProgressGuard::StallSeconds);

    // Resting, it is passed over: the player follows the level's own goals and walks off.
    const float x0 = (spot->zone.minX + spot->zone.maxX) / 2, z0 = (spot->zone.minZ + spot->zone.maxZ) / 2;
    float farthest = 0;
    for (long long i = 0; i < app::GameStepper::StepsIn(ProgressGuard::RestSeconds - 2); ++i) {
        stepper.Step();
        ASSERT_NE(bot.CurrentGoal(), "stand here");
        if (i % app::autoplay::AutoPlayer::StepsPerLook) continue;
        const Observation o = Observation::FromDump(g.Dump());
        farthest = std::max(farthest, std::hypot(o.playerX - x0, o.playerZ - z0));
        if (farthest > 3) break;
    }
    EXPECT_GT(farthest, 3);
}

// What the player reads at each look is the state dump's own fields, built the same way.
TEST(AutoPlayer, SeesTheStateDumpsOwnFields) {
    BotGame play(2);
    ASSERT_TRUE(play.started);
    game::Game& g = play.game;
    app::GameStepper& stepper = play.stepper;
    // The opening, the first purchases and the first wave.
    for (double at : {0.0, 12.0, 40.0, 75.0}) {
        while (stepper.Steps() < app::GameStepper::StepsIn(at)) stepper.Step();
        const nlohmann::json seen = app::autoplay::SeenState::Of(g), full = g.Dump();
        for (const auto& [field, value] : seen.items()) EXPECT_EQ(value, full[field]) << field << " at " << at << " s";
        EXPECT_TRUE(seen.contains("points") && seen.contains("player") && seen.contains("tutorial"));
    }
}
