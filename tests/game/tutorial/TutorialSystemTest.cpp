// The guide of the first level in the real game scene: its step list from the script, where it
// resumes from the saved flags, what ends a step, and the end of the guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/AIFactory.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/TargetArrow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"
#include "support/Landing.h"

using namespace game;
using Action = TutorialStepAction;

namespace {

// The game scene with a hook between the project (flags, balance) and the scene's start.
struct GuideScene {
    explicit GuideScene(const std::function<void(ProjectInstaller&)>& before = {},
                        std::map<std::string, std::string> settings = {})
        : project({STACKADE_DATA_DIR, "", std::move(settings)}), installer(project, runtime, [] {}) {
        engine::Time::ResetClock();
        InvokeSystem::Clear();
        if (before) before(project);
        installer.InstallBindings();
        installer.Initialize();
        testing_support::LandNow(installer.Container());
    }
    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    void Raise(GameEvents e) { Get<AppEventProvider>().TriggerEvent(AppEventType::Tutorial, e); }
    TutorialSystem& Guide() { return Get<TutorialSystem>(); }
    Action Step() { return Guide().CurrentAction(); }
    bool Has(GameFlag f) { return project.Flags().Has(f); }
    void KillAll() {
        const std::vector<AIEnemyBase*> alive = Get<AIFactory>().Enemies();
        for (AIEnemyBase* e : alive) e->TakeDamage(DamageData(e->Health(), false));
    }

    ProjectInstaller project;
    engine::Runtime runtime;
    GameInstaller installer;
};

std::function<void(ProjectInstaller&)> WithFlags(std::vector<GameFlag> flags) {
    return [flags](ProjectInstaller& p) {
        for (GameFlag f : flags) p.Flags().Set(f, true);
    };
}

}  // namespace

// The script counts routines, not configured steps: WaitForEnemiesDie_3 (and WaitForFullTruck)
// have none, so the entry points fall on the actions the flags stand for.
TEST(Guide, ResumesAtTheMilestoneOfTheSavedFlagsWithTheWavesWhereItExpectsThem) {
    struct Case {
        std::vector<GameFlag> flags;
        int index, wave;
        Action action;
    };
    const std::vector<Case> cases = {
        {{}, 1, 0, Action::TakeBoxes},  // the landing is over: step 0 has ended
        {{GameFlag::CanSpawnEnemies}, 4, 0, Action::WaitForEnemiesDie_1},
        {{GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon}, 9, 1, Action::WaitForEnemiesDie_2},
        {{GameFlag::CanSpawnEnemies, GameFlag::AsistantStartWorking}, 12, 2, Action::ContinueSpawn},
        {{GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon, GameFlag::AsistantStartWorking, GameFlag::BuyHelper}, 19, 3,
         Action::WaitForEnemiesDie_4},
    };
    for (const Case& c : cases) {
        std::vector<GameFlag> flags = c.flags;
        flags.push_back(GameFlag::SpawnTutorialAssistant);
        GuideScene g(WithFlags(flags));
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(g.Guide().IsPlaying);
        EXPECT_EQ(g.Guide().StepCount(), 24);  // 25 configured, one without a routine
        EXPECT_EQ(g.Guide().CurrentStepIndex(), c.index);
        EXPECT_EQ(g.Step(), c.action);
        EXPECT_EQ(g.Get<GameSystem>().WaveOnLevel(), c.wave);
        EXPECT_EQ(g.Get<EnemiesWaveSystem>().CurrWave(), c.wave);
        // Cleared by the milestones before the assistant's work, kept after it.
        const bool cleared = c.index == 4 || c.index == 9 || c.index == 12 || c.index == 19;
        EXPECT_EQ(g.Has(GameFlag::SpawnTutorialAssistant), !cleared);
    }
}

TEST(Guide, AStepEndsOnlyOnItsOwnEventOneStepAtATime) {
    GuideScene g(WithFlags({GameFlag::CanSpawnEnemies}));
    ASSERT_EQ(g.Step(), Action::WaitForEnemiesDie_1);
    // Other events are dropped, not queued.
    for (GameEvents e : {GameEvents::BuyUpgrade, GameEvents::GateRepair, GameEvents::PlayerIsFull, GameEvents::CameraMoved})
        g.Raise(e);
    EXPECT_EQ(g.Step(), Action::WaitForEnemiesDie_1);
    g.Raise(GameEvents::DefeatAllEnemies);
    EXPECT_EQ(g.Step(), Action::GateRepair);
    EXPECT_TRUE(g.Has(GameFlag::GateTutorStarted));
    EXPECT_EQ(g.Guide().Tip(), "Stand at the gate to repair it");
    g.Raise(GameEvents::DefeatAllEnemies);  // a second one is not for this step
    EXPECT_EQ(g.Step(), Action::GateRepair);
}

TEST(Guide, TheFirstStepsPointAtTheLineThenTheWeaponAndLetTheFirstWaveCome) {
    GuideScene g;
    auto& waves = g.Get<EnemiesWaveSystem>();
    ASSERT_EQ(g.Step(), Action::TakeBoxes);
    auto& arrow = g.Get<TargetArrow>();
    EXPECT_EQ(arrow.State(), ArrowState::Show);
    // The line is not bought yet: its pad.
    EXPECT_EQ(g.Guide().Tip(), "Stand on the pad to buy the ammo line");
    g.Frames(60 * 10);
    EXPECT_STREQ(waves.WaveState(), "delay");
    EXPECT_TRUE(g.Get<AIFactory>().Enemies().empty());

    g.Raise(GameEvents::PlayerIsFull);
    EXPECT_EQ(g.Step(), Action::PutInWeapon);
    EXPECT_TRUE(g.Has(GameFlag::CanSpawnEnemies));
    EXPECT_EQ(g.Guide().Tip(), "Carry the ammo to the turret");
    engine::Vec3 at;
    ASSERT_TRUE(g.Guide().TargetPosition(at));
    EXPECT_NEAR(at.x, -5, 1e-4);
    EXPECT_NEAR(at.z, 14, 1e-4);

    g.Raise(GameEvents::PutInWeapon);
    // The camera flies to the enemies; the pointers go; the wave's delay runs again.
    EXPECT_EQ(g.Step(), Action::CameraLookToEnemies);
    EXPECT_EQ(arrow.State(), ArrowState::Hide);
    EXPECT_EQ(g.Guide().Tip(), "Enemies are coming!");
    g.Frames(60 * 3 + 30);
    EXPECT_FALSE(g.Get<AIFactory>().Enemies().empty());
    EXPECT_EQ(g.Step(), Action::WaitForEnemiesDie_1);  // the look reached the enemies
}

// After the first wave the schedule waits for the guide: the second wave only once a weapon
// is bought and the camera has shown the enemies.
TEST(Guide, TheWavesWaitForTheChoresBetweenThem) {
    GuideScene g(WithFlags({GameFlag::CanSpawnEnemies}));
    auto& waves = g.Get<EnemiesWaveSystem>();
    std::vector<int> started;
    auto sub = waves.OnWaveStart.Subscribe([&](const WaveData* w) { started.push_back(w->Id); });
    g.Frames(60 * 4);
    ASSERT_EQ(started, std::vector<int>{0});
    g.KillAll();
    g.Frames(2);
    EXPECT_EQ(g.Step(), Action::GateRepair);
    g.Frames(60 * 20);
    EXPECT_EQ(started, std::vector<int>{0});
    g.Raise(GameEvents::GateRepair);
    EXPECT_EQ(g.Step(), Action::BuyWeapon);
    g.Raise(GameEvents::CameraMoved);
    EXPECT_EQ(g.Step(), Action::WaitForWeaponBuyed);
    g.Raise(GameEvents::BuyNewWapon);
    EXPECT_EQ(g.Step(), Action::CameraLookToEnemies2);
    EXPECT_TRUE(g.Has(GameFlag::UnlockAsistant));
    g.Frames(60 * 6);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST(Guide, TheUpgradeStepsHighlightTheWindowsButtonsAndWaitForTheirEvents) {
    GuideScene g(WithFlags({GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon, GameFlag::AsistantStartWorking}));
    ASSERT_EQ(g.Step(), Action::ContinueSpawn);
    g.Raise(GameEvents::DefeatAllEnemies);
    EXPECT_EQ(g.Step(), Action::BuyWeapon_2);
    g.Raise(GameEvents::CameraMoved);
    g.Raise(GameEvents::BuyNewWapon);
    EXPECT_EQ(g.Step(), Action::MoveToBuyZone);
    auto& windows = g.Get<WindowsSystem>();
    windows.OpenWindow<UpgradePoliceWindow>({std::vector<UpgradeWindowType>{UpgradeWindowType::Player, UpgradeWindowType::Workers}});
    g.Frames(30);
    EXPECT_EQ(g.Step(), Action::BuyHelper);  // the window told the guide it opened
    EXPECT_TRUE(g.Has(GameFlag::BuyHelper));
    EXPECT_EQ(g.Guide().Dump()["button"], "UpgradePoliceWindow/Window/Pages/Workers/ClerkCount/BuyButton");
    EXPECT_EQ(g.Guide().Tip(), "");
    g.Raise(GameEvents::BuyUpgrade);
    EXPECT_EQ(g.Step(), Action::CloseWindow);
    EXPECT_EQ(g.Guide().Dump()["button"], "UpgradePoliceWindow/Window/CloseButton");
}

TEST(Guide, TheLastStepFinishesTheGuideAndLaterEventsReachItNoMore) {
    GuideScene g(WithFlags({GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon, GameFlag::AsistantStartWorking, GameFlag::BuyHelper}));
    ASSERT_EQ(g.Step(), Action::WaitForEnemiesDie_4);
    for (GameEvents e : {GameEvents::DefeatAllEnemies, GameEvents::OpenUpgradePanel, GameEvents::BuyUpgrade})
        g.Raise(e);
    ASSERT_EQ(g.Step(), Action::CloseWindowPlayer);
    g.Raise(GameEvents::CloseWindow);
    // TutorialFinish chains to the end of the emptied list, which finishes once more.
    EXPECT_FALSE(g.Guide().IsPlaying);
    EXPECT_TRUE(g.Has(GameFlag::TutorialFinished));
    EXPECT_EQ(g.Guide().CurrentStepIndex(), -1);
    EXPECT_EQ(g.Guide().CurrentTutorialId(), -1);
    EXPECT_EQ(g.Guide().StepCount(), 0);
    EXPECT_EQ(g.Guide().Tip(), "");
    EXPECT_EQ(g.Get<TargetArrow>().State(), ArrowState::Hide);
    g.Guide().StartStep(0);
    EXPECT_EQ(g.Guide().CurrentStepIndex(), -1);
    g.Raise(GameEvents::DefeatAllEnemies);
    EXPECT_EQ(g.Guide().CurrentStepIndex(), -1);
}

TEST(Guide, AScriptWithoutRoutinesOnlyFinishes) {
    GuideScene g([](ProjectInstaller& p) {
        auto& steps = p.Container().Resolve<GameBalanceConfigs>()->AuthoredBalance().Tutorial;
        steps.erase(std::remove_if(steps.begin(), steps.end(),
                                   [](const TutorialConfig& c) { return c.StepAction != Action::WaitForEnemiesDie_3; }),
                    steps.end());
    });
    EXPECT_FALSE(g.Guide().IsPlaying);
    EXPECT_TRUE(g.Has(GameFlag::TutorialFinished));
}

// Without the guide (the development switch) the waves still wait for the first fed weapon
// and then follow each other on their own.
TEST(Guide, SkippedNoStepRunsAndTheWavesPaceThemselves) {
    GuideScene g({}, {{"SkipTutorial", "true"}});
    auto& waves = g.Get<EnemiesWaveSystem>();
    EXPECT_FALSE(g.Guide().IsPlaying);
    EXPECT_TRUE(g.Has(GameFlag::TutorialFinished));
    EXPECT_EQ(g.Guide().StepCount(), 0);
    EXPECT_EQ(g.Guide().Tip(), "");
    std::vector<int> started;
    auto sub = waves.OnWaveStart.Subscribe([&](const WaveData* w) { started.push_back(w->Id); });
    g.Frames(60 * 10);
    EXPECT_TRUE(started.empty());
    g.Raise(GameEvents::PutInWeapon);
    EXPECT_TRUE(g.Has(GameFlag::CanSpawnEnemies));
    g.Frames(60 * 3 + 30);
    ASSERT_EQ(started, std::vector<int>{0});
    g.KillAll();
    g.Frames(60 * 6);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}
