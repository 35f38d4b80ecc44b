// The game spine in one process: loader, level flow, frame gating and the core parameters.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/nav/NavPath.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/CheatsSystem.h"
#include "game/root/GameInstaller.h"
#include "game/defence/GateView.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/core/LoadingSystem.h"
#include "game/root/ProjectInstaller.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/points/PointsFactory.h"
#include "support/TempDataDir.h"

using namespace game;
using testing_support::TempDataDir;

namespace {

// Builds the game scene the way the front ends do, stopping before Initialize so a test
// can watch the loader.
struct GameScene {
    explicit GameScene(std::map<std::string, std::string> settings = {}, std::string dataDir = STACKADE_DATA_DIR)
        : project({dataDir, "", std::move(settings)}), installer(project, runtime, [] {}) {
        // The clock is static and shared by the tests of this process, so it is reset before the
        // bindings are made.
        engine::Time::ResetClock();
        // Bindings exist once the constructor ends, so Get works before Initialize and a test can
        // subscribe in time to see the loader's events.
        installer.InstallBindings();
    }
    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    void Frames(int n) {
        // Tick runs inside the runtime's frame. A step is 1/60 s, so 15 frames make a quarter
        // second.
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }

    // Order matters: the installer is built from the other two members, so they must be
    // constructed before it and destroyed after it.
    ProjectInstaller project;
    engine::Runtime runtime;
    GameInstaller installer;
};

}  // namespace

TEST(GameFlow, LoaderReportsItsStepsAndEndsInPlay) {
    GameScene g;
    // The subscriptions come before Initialize, which runs the whole load without a single frame;
    // later ones would miss it.
    std::vector<float> progress;
    (void)g.Get<LoadingSystem>().OnUpdateProgress.Subscribe([&](float v) { progress.push_back(v); });
    std::vector<std::string> order;
    auto& levels = g.Get<LevelSystem>();
    (void)levels.OnLoadedLevel.Subscribe([&] { order.push_back("loaded"); });
    (void)g.Get<LoadingSystem>().OnLoadedGame.Subscribe([&] { order.push_back("game"); });
    (void)levels.OnStartSession.Subscribe([&] { order.push_back("session"); });
    (void)levels.OnAllInited.Subscribe([&] { order.push_back("inited"); });
    (void)levels.OnGameStart.Subscribe([&] { order.push_back("start"); });

    EXPECT_EQ(g.installer.Game().State(), GameSystem::GameState::Loading);
    g.installer.Initialize();

    // Each value is 1 over the number of steps left, counting the current one: with six steps the
    // first gives 1/6, the fifth 1/2 and the last 1. Progress is therefore not evenly spaced.
    const std::vector<float> expected = {1.f / 6, 1.f / 5, 1.f / 4, 1.f / 3, 1.f / 2, 1.f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]);
    // The level step ends inside the loaded callback, so play begins before the session.
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "game", "session", "inited", "start"}));
    EXPECT_EQ(g.installer.Game().State(), GameSystem::GameState::Play);
    ASSERT_NE(levels.CurrentLevel(), nullptr);
    EXPECT_EQ(levels.CurrentLevel()->Id(), 1);
}

TEST(GameFlow, NothingAdvancesOutsidePlayAndNothingCatchesUp) {
    GameScene g;
    g.installer.Initialize();
    auto& timer = g.Get<GameProgressFactory>().CreateProgress(nullptr, GameParamType::Timer, 100, false, true, false);
    timer.Play();
    int fired = 0;
    // Only the address of this variable is used, passed to Bind to identify the call.
    static int tag;
    InvokeSystem::StartInvoke(InvokeCallback::Bind(&tag, &tag, [&] { ++fired; }), 0.5f);
    float manual = 0;
    // Linear from 0 to 1 over one second, so the value reads directly as the seconds the tween has
    // advanced.
    engine::Tween::Float([&] { return manual; }, [&](float v) { manual = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Manual);

    // Each state gets a full second, longer than the 0.5 s call delay, so a clock that ran on or
    // saved up time would show.
    for (auto state : {GameSystem::GameState::Pause, GameSystem::GameState::Loading}) {
        g.installer.Game().SetState(state);
        g.Frames(60);
        EXPECT_EQ(timer.CurrentValue(), 0.0f);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(manual, 0.0f);
    }
    g.installer.Game().SetState(GameSystem::GameState::Play);
    g.Frames(15);
    EXPECT_NEAR(timer.CurrentValue(), 0.25f, 1e-4f);  // a quarter second, not 2.25
    EXPECT_NEAR(manual, 0.25f, 0.02f);
    EXPECT_EQ(fired, 0);
    // 15 + 16 = 31 frames, about 0.517 s: one frame past the delay, which leaves room for rounding
    // in the summed steps.
    g.Frames(16);
    EXPECT_EQ(fired, 1);
}

TEST(GameFlow, ReleaseBuildCapsTheTemplateButKeepsTheLevelNumber) {
    GameScene g;
    g.installer.Initialize();
    auto& params = g.Get<GameParamFactory>();
    // The fraction tells truncation from rounding: 7.9 must read as level 7, not 8. LoadNextLevel
    // loads for the stored number and does not raise it.
    params.GetParam<GameSystem>(GameParamType::Level)->SetValue(7.9f, true);
    g.Get<LevelSystem>().LoadNextLevel();
    ASSERT_NE(g.Get<LevelSystem>().CurrentLevel(), nullptr);
    EXPECT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), 3);  // MaxLevels of the shipped balance
    EXPECT_EQ(g.installer.Game().Level(), 7);                 // truncated, not capped
}

TEST(GameFlow, DevelopmentBuildPrefersALevelPlacedInTheScene) {
    {
        GameScene g(std::map<std::string, std::string>{{"DevBuild", "true"}});
        g.installer.Initialize();
        EXPECT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), 1);
        EXPECT_EQ(g.installer.Game().Level(), 1);
    }
    TempDataDir data;
    data.EditJson("scenes/Game.json", [](nlohmann::json& j) {
        // Id 9 differs from the template's 1, so the level number shows which source was used.
        j["children"].push_back({{"name", "PlacedLevel"}, {"components", {{{"type", "LevelView"}, {"_id", 9}}}}});
    });
    GameScene g(std::map<std::string, std::string>{{"DevBuild", "true"}}, data.Dir());
    g.installer.Initialize();
    ASSERT_NE(g.Get<LevelSystem>().CurrentLevel(), nullptr);
    EXPECT_EQ(g.Get<LevelSystem>().CurrentLevel()->Owner()->Name(), "PlacedLevel");
    EXPECT_EQ(g.installer.Game().Level(), 9);
}

TEST(GameFlow, DevelopmentBuildLoadsAFreshLevelAfterAWin) {
    // The first level comes from its template, or is placed in the scene by hand; either
    // way the level loaded next is a live one with its stations, not the one just destroyed.
    TempDataDir data;
    data.EditJson("scenes/Game.json", [](nlohmann::json& j) {
        j["children"].push_back({{"name", "PlacedLevel"}, {"components", {{{"type", "LevelView"}, {"_id", 9}}}}});
    });
    for (const std::string& dir : {std::string(STACKADE_DATA_DIR), data.Dir()}) {
        SCOPED_TRACE(dir);
        GameScene g(std::map<std::string, std::string>{{"DevBuild", "true"}}, dir);
        g.installer.Initialize();
        // Kept for comparing addresses only. The comparison has to come before Frames, since once
        // the old object is freed its address could be reused.
        engine::GameObject* old = g.Get<LevelSystem>().CurrentLevel()->Owner();
        g.Get<LevelSystem>().LoadNextLevel();
        LevelView* next = g.Get<LevelSystem>().CurrentLevel();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->Owner(), old);
        EXPECT_FALSE(next->Owner()->IsDestroyed());
        g.Frames(2);  // the old level is freed at the end of the frame
        // The placed level's id 9 does not carry over: after the load both starts read level 1.
        EXPECT_EQ(g.installer.Game().Level(), 1);
        EXPECT_FALSE(g.Get<PointsFactory>().GetPoints().empty());
    }
}

TEST(GameFlow, DestroyingTheLevelCancelsItsDeferredCalls) {
    GameScene g;
    g.installer.Initialize();
    int fired = 0;
    static int tag;
    // No frame runs between this call and LoadLevel, so the call is still pending when its level
    // is destroyed.
    InvokeSystem::StartInvoke(InvokeCallback::Bind(&tag, &tag, [&] { ++fired; }), 0.1f);
    engine::GameObject* old = g.Get<LevelSystem>().CurrentLevel()->Owner();
    g.Get<LevelSystem>().LoadLevel(1);
    // The old object can still be queried here because no frame has ended since it was destroyed.
    EXPECT_TRUE(old->IsDestroyed());
    // Half a second, five times the delay, so a call that survived would have fired.
    g.Frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(g.Get<LevelSystem>().CurrentLevel()->Owner()->IsDestroyed());
}

TEST(GameFlow, CurrencyOperations) {
    GameScene g;
    g.installer.Initialize();
    GameSystem& game = g.installer.Game();
    // Spending relative to the current balance leaves 30 whatever the starting amount is.
    game.SpendCurrency(GameParamType::Soft, game.Currency(GameParamType::Soft) - 30);  // leaves 30
    EXPECT_TRUE(game.IsEnoughCurrency(GameParamType::Soft, 30));
    // Together with the line above this fixes the boundary: an exact match is enough, a hundredth
    // more is not.
    EXPECT_FALSE(game.IsEnoughCurrency(GameParamType::Soft, 30.01f));
    game.SpendCurrency(GameParamType::Soft, 50);
    // 30 - 50 = -20: SpendCurrency neither refuses nor clamps, so a missing IsEnoughCurrency check
    // leads to a negative balance.
    EXPECT_FLOAT_EQ(game.Currency(GameParamType::Soft), -20);  // callers check first
    game.AddCurrency(GameParamType::Hard, 5);
    game.AddCurrency(GameParamType::Level, 5);  // not a currency: ignored
    EXPECT_FLOAT_EQ(game.Currency(GameParamType::Hard), 5);
    EXPECT_EQ(game.Level(), 1);
    // Level holds 1, so a plain comparison with 0 would pass; a parameter that is not a currency
    // is refused whatever the amount.
    EXPECT_FALSE(game.IsEnoughCurrency(GameParamType::Level, 0));
}

TEST(GameFlow, DebugKeysChangeTheTimeScaleInADevelopmentBuild) {
    GameScene g(std::map<std::string, std::string>{{"DevBuild", "true"}});
    g.installer.Initialize();
    auto press = [&](engine::Key k) {
        // Down and up both arrive before the frame, so a tap shorter than one frame must still
        // count as a press.
        g.runtime.GetInput().KeyDown(k);
        g.runtime.GetInput().KeyUp(k);
        g.Frames(1);
        return engine::Time::TimeScale();
    };
    EXPECT_FLOAT_EQ(press(engine::Key::F11), 3.0f);
    // F11 switches between 3 and 1, while F4 sets 0.3 however often it is pressed.
    EXPECT_FLOAT_EQ(press(engine::Key::F11), 1.0f);
    EXPECT_FLOAT_EQ(press(engine::Key::F4), 0.3f);
    EXPECT_FLOAT_EQ(press(engine::Key::F4), 0.3f);
    EXPECT_FLOAT_EQ(press(engine::Key::P), 1.0f);  // below 1: back to 1
    // P stops time only from a scale of 1, so leaving slow motion and pausing take two presses.
    EXPECT_FLOAT_EQ(press(engine::Key::P), 0.0f);
    // The scale is static and stands at 0 here; left so, it could stop time for tests that run
    // later in the process.
    engine::Time::SetTimeScale(1);
}

TEST(GameFlow, TheLevelsWallsShapeTheWalkableGround) {
    GameScene g;
    g.installer.Initialize();
    // The reference is taken once and read again after the doors open, so the gate has to change
    // this same grid.
    const engine::NavGrid& grid = g.runtime.Nav().Grid();
    EXPECT_FALSE(grid.IsWalkable({-11, 0, 20}));  // the north wall
    EXPECT_FALSE(grid.IsWalkable({0, 0, 20}));    // its gate, shut
    g.Get<GateView>().OpenDoors();
    EXPECT_TRUE(grid.IsWalkable({0, 0, 20}));     // the open gate
    engine::NavPath path;
    // Start and end lie on opposite sides of the wall at z = 20, and the straight line at x = -10
    // would cross it, so the path has to detour to the gate at x = 0.
    ASSERT_EQ(g.runtime.Nav().FindPath({-10, 0, 10}, {-10, 0, 30}, path), engine::NavPath::Status::Complete);
    bool throughGate = false;
    // A corner within 3 units of (0, 20) on both axes counts as passing the gate. Complete status
    // alone would also accept a route through some other gap.
    for (const auto& c : path.corners) throughGate = throughGate || (std::abs(c.x) < 3 && std::abs(c.z - 20) < 3);
    EXPECT_TRUE(throughGate);
}
