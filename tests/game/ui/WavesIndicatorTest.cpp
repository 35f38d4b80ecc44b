// The waves on the game window in the real game scene: the slots of a resumed level, the
// pause's bar, the wave bar, and the screen-edge pointers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameFlags.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/AIFactory.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/root/WavesIndicatorLink.h"
#include "game/ui/UIWaveFloatIndicate.h"
#include "support/Landing.h"

using namespace game;

namespace {

struct WavesScene {
    explicit WavesScene(std::vector<GameFlag> flags, std::map<std::string, std::string> settings = {})
        : project({STACKADE_DATA_DIR, "", std::move(settings)}), installer(project, runtime, [] {}) {
        engine::Time::ResetClock();
        InvokeSystem::Clear();
        for (GameFlag f : flags) project.Flags().Set(f, true);
        installer.InstallBindings();
        installer.Initialize();
        testing_support::LandNow(installer.Container());
    }
    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    nlohmann::json Ui() { return Get<WavesIndicatorLink>().Dump(); }
    void KillAll() {
        const std::vector<AIEnemyBase*> alive = Get<AIFactory>().Enemies();
        for (AIEnemyBase* e : alive) e->TakeDamage(DamageData(e->Health(), false));
    }

    ProjectInstaller project;
    engine::Runtime runtime;
    GameInstaller installer;
};

// The guide resumes the first level after its helper was hired: the fourth of five waves.
const std::vector<GameFlag> AtWave3 = {GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon, GameFlag::AsistantStartWorking,
                                       GameFlag::BuyHelper};

}  // namespace

TEST(WavesIndicator, AResumedLevelShowsTheWavesDoneAndTheComingOneThenItsBarAndBanner) {
    WavesScene g(AtWave3);
    nlohmann::json ui = g.Ui();
    ASSERT_EQ(ui["shown"], true);
    EXPECT_EQ(ui["slots"], nlohmann::json({"filled", "filled", "filled", "pulsing", "empty", "hidden", "hidden", "hidden"}));
    EXPECT_TRUE(ui["wave_bar"].is_null());

    // The pause's bar rises from 0 to 1 over the 8 s before the wave ...
    std::vector<double> fills;
    for (int s = 0; s < 8; ++s) {
        fills.push_back(g.Ui()["delay_fill"].get<double>());
        g.Frames(60);
    }
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
    EXPECT_LT(fills.front(), 0.05);
    EXPECT_GT(fills.back(), 0.8);
    g.Frames(30);
    ASSERT_STREQ(g.Get<EnemiesWaveSystem>().WaveState(), "running");
    // ... and drops to 0 when the wave starts; the bar reads this wave and the next.
    ui = g.Ui();
    EXPECT_EQ(ui["delay_fill"], 0.0);
    ASSERT_FALSE(ui["wave_bar"].is_null());
    EXPECT_EQ(ui["wave_bar"]["current"], "4");
    EXPECT_EQ(ui["wave_bar"]["next"], "5");
    EXPECT_EQ(ui["banner"], "Wave 4\nSTARTED");
    g.Frames(60 * 3);
    EXPECT_TRUE(g.Ui()["banner"].is_null());  // in for 0.5 s, 1.5 s up, 0.5 s out
}

TEST(WavesIndicator, TheWaveBarCountsTheEnemiesLeftAndTheSlotFillsWhenTheWaveIsOver) {
    WavesScene g(AtWave3);
    g.Frames(60 * 10);  // the pause and the first spawns
    auto& ai = g.Get<AIFactory>();
    ASSERT_FALSE(ai.Enemies().empty());
    AIEnemyBase* first = ai.Enemies().front();
    first->TakeDamage(DamageData(first->Health(), false));
    g.Frames(20);
    // Every registered enemy still alive, and the killed fraction of that same count.
    auto& waves = g.Get<EnemiesWaveSystem>();
    const nlohmann::json bar = g.Ui()["wave_bar"];
    EXPECT_EQ(bar["enemies_left"], std::to_string(waves.Targets().size()));
    EXPECT_NEAR(bar["fill"].get<double>(), waves.FillProcess(), 1e-6);
    EXPECT_GT(bar["fill"].get<double>(), 0.0);
    g.KillAll();
    g.Frames(60 * 2);
    const nlohmann::json ui = g.Ui();
    EXPECT_TRUE(ui["wave_bar"].is_null());
    EXPECT_EQ(ui["slots"][3], "filled");
    EXPECT_EQ(ui["slots"][4], "pulsing");
    EXPECT_EQ(ui["slots_filled"], 4);
}

TEST(WavesIndicator, TheEnemyPointerShowsWhileTheEnemyIsOffScreenAndGoesWithIt) {
    WavesScene g(AtWave3);
    g.Frames(60 * 12);
    ASSERT_EQ(g.Ui()["pointers"]["enemy"], true);  // the generators stand far up the road
    g.KillAll();
    g.Frames(1);
    EXPECT_EQ(g.Ui()["pointers"]["enemy"], false);
}

TEST(WavesIndicator, AssistantPointersHideDuringAWaveAndComeBackAfterIt) {
    WavesScene g(AtWave3);
    auto* pointers = g.Get<WavesIndicatorLink>().Pointers();
    ASSERT_NE(pointers, nullptr);
    // A rescued assistant far up the road, not yet at work.
    engine::GameObject* far = g.Get<LevelSystem>().CurrentLevel()->Owner()->Find("Enemies")->Find("GeneratorUpLeft");
    ASSERT_NE(far, nullptr);
    bool working = false;
    g.Frames(60 * 10);
    ASSERT_STREQ(g.Get<EnemiesWaveSystem>().WaveState(), "running");
    pointers->TrackAssistant(&far->GetTransform(), [&working] { return working; });
    g.Frames(2);
    EXPECT_EQ(g.Ui()["pointers"]["assistants"], 0);
    g.KillAll();
    g.Frames(5);
    EXPECT_EQ(g.Ui()["pointers"]["assistants"], 1);
    working = true;  // it reached its work: no pointer any more
    g.Frames(2);
    EXPECT_EQ(g.Ui()["pointers"]["assistants"], 0);
    EXPECT_EQ(pointers->AssistantsTracked(), 0);
}
