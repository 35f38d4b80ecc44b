// The front ends' loop: whatever the frame rate, the game advances in whole 1/60 s steps,
// so a run plays the same at 10 or 20 frames a second as at 60 (bullets hit the same
// enemies), a stall is not caught up in one burst, and a timed run stops on its step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "app/GameStepper.h"
#include "app/Script.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"
#include "support/TempDataDir.h"

namespace {

class GameStepperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<testing_support::TempDir>();
        game = std::make_unique<game::Game>(game::Game::Options{STACKADE_DATA_DIR, *dir / "prefs.json", {}});
        ASSERT_TRUE(game->Start());
    }
    static void TearDownTestSuite() {
        game.reset();
        dir.reset();
    }
    static std::unique_ptr<testing_support::TempDir> dir;
    static std::unique_ptr<game::Game> game;
};
std::unique_ptr<testing_support::TempDir> GameStepperTest::dir;
std::unique_ptr<game::Game> GameStepperTest::game;

constexpr double Step = engine::Time::FixedStep;

}  // namespace

TEST_F(GameStepperTest, RunsWholeFixedStepsWhateverTheFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        int repeat;
        int steps;
        int mostInAFrame;
    } cases[] = {
        {"60 Hz", {1.0 / 60}, 60, 60, 1},
        {"20 Hz", {1.0 / 20}, 20, 60, 3},
        {"10 Hz", {1.0 / 10}, 10, 60, 6},
        {"144 Hz", {1.0 / 144}, 144, 60, 1},
        {"60 Hz with jitter", {0.0155, 2.0 / 60 - 0.0155}, 30, 60, 1},
        {"a stall is dropped, not caught up", {2.0, 1.0 / 60}, 1, 7, 6},
    };
    for (const Case& c : cases) {
        app::GameStepper stepper(*game);
        int most = 0;
        for (int r = 0; r < c.repeat; ++r)
            for (double dt : c.frames) most = std::max(most, stepper.Frame(dt));
        EXPECT_EQ(stepper.Steps(), c.steps) << c.name;
        EXPECT_EQ(most, c.mostInAFrame) << c.name;
    }

    // Frames of no length or of no number step nothing.
    app::GameStepper stepper(*game);
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(stepper.Frame(dt), 0) << dt;

    // A timed run stops on its step, in the middle of a frame.
    stepper.StopAfter(10);
    EXPECT_EQ(stepper.Frame(0.1), 6);
    EXPECT_EQ(stepper.Frame(0.1), 4);
    EXPECT_TRUE(stepper.Done());
    EXPECT_EQ(stepper.Frame(0.1), 0);
    EXPECT_EQ(stepper.Steps(), 10);
    EXPECT_NEAR(stepper.Seconds(), 10 * Step, 1e-12);
}

namespace {

// From the landing: buy the ammunition line, feed the west weapon until the waves come and
// on while it shoots them, fetch the coins of the dead from the store, guard the gate.
const char* CombatScript = R"({"t": 5.5, "teleport": [-6, 4]}
{"t": 12, "teleport": [-6, 5.9]}
{"t": 19, "teleport": [-5, 11.4]}
{"t": 20.5, "teleport": [-6, 5.9]}
{"t": 27.5, "teleport": [-5, 11.4]}
{"t": 29, "teleport": [-6, 5.9]}
{"t": 36, "teleport": [-5, 11.4]}
{"t": 37.5, "teleport": [6, 4]}
{"t": 39.5, "teleport": [0, 18.4]}
{"t": 42.5, "teleport": [-6, 5.9]}
{"t": 49.5, "teleport": [-5, 11.4]}
{"t": 51, "teleport": [6, 4]}
{"t": 53, "teleport": [0, 18.4]}
)";
constexpr double CombatSeconds = 60;

// The combat script played by frames of `frameSeconds` through the front ends' stepper.
nlohmann::json PlayCombat(double frameSeconds) {
    testing_support::TempDir tmp;
    std::ofstream(tmp / "script.jsonl") << CombatScript;
    std::string error;
    auto steps = app::LoadScript(tmp / "script.jsonl", error);
    EXPECT_TRUE(steps) << error;
    engine::Random::SeedAll(1);
    game::Game g({STACKADE_DATA_DIR, tmp / "prefs.json", {}});
    EXPECT_TRUE(g.Start());
    app::ScriptPlayer script(steps ? std::move(*steps) : std::vector<app::ScriptStep>{}, "combat");
    app::GameStepper stepper(g, &script);
    stepper.StopAfter(app::GameStepper::StepsIn(CombatSeconds));
    while (!stepper.Done()) stepper.Frame(frameSeconds);
    return g.Dump();
}

}  // namespace

TEST(GameStepperRun, AFightPlaysTheSameAtTenTwentyAndSixtyFramesASecond) {
    const nlohmann::json at60 = PlayCombat(1.0 / 60);
    // Waves came, the weapon fired and its bullets killed: the coins of the dead were fetched.
    ASSERT_GE(at60["wave"].get<double>(), 1) << at60.dump();
    EXPECT_GT(at60["soft"].get<double>(), 0) << at60.dump();
    for (double frame : {1.0 / 20, 1.0 / 10}) {
        const nlohmann::json d = PlayCombat(frame);
        EXPECT_EQ(d, at60) << "frames of " << frame << " s:\n" << d.dump() << "\nat 60 frames a second:\n" << at60.dump();
    }
}
