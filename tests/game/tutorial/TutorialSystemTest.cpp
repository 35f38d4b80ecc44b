// The guide of the first level in the real game scene: its step list from the script, where it
// resumes from the saved flags, what ends a step, and the end of the guide. Then the guides of
// the later levels in the whole game on stored preferences, and a guide ended by a victory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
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
#include "game/save/Snapshot.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/TargetArrow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"
#include "support/Landing.h"
#include "support/TempDataDir.h"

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

namespace {

// The whole game on stored preferences, as a restart finds them.
struct StoredGame {
    explicit StoredGame(engine::IPrefsBackend::Entries stored, std::map<std::string, std::string> settings = {}) {
        auto backend = std::make_unique<engine::MemoryPrefsBackend>(std::move(stored));
        store = backend.get();
        game = std::make_unique<Game>(Game::Options{STACKADE_DATA_DIR, dir / "prefs.json", std::move(settings)},
                                      std::move(backend));
        EXPECT_TRUE(game->Start()) << game->StartError();
    }
    void Play(double seconds) {
        for (long i = std::lround(seconds / engine::Time::FixedStep); i > 0; --i) game->Frame(engine::Time::FixedStep);
    }
    template <class T>
    T& Get() { return *game->Installer()->Container().Resolve<T>(); }
    TutorialSystem& Guide() { return Get<TutorialSystem>(); }
    bool Has(GameFlag f) { return game->Project()->Flags().Has(f); }
    void Click(const std::string& path) {
        std::string why;
        ASSERT_TRUE(game->Click(path, why)) << path << ": " << why;
    }
    void Raise(GameEvents e) { Get<AppEventProvider>().TriggerEvent(AppEventType::Tutorial, e); }
    // The flags the last save holds.
    std::vector<GameFlag> StoredFlags() const {
        return Snapshot::FromJson(store->Stored().at("snapshot")).FlagData.Flags;
    }
    bool Stored(GameFlag f) const {
        const std::vector<GameFlag> flags = StoredFlags();
        return std::find(flags.begin(), flags.end(), f) != flags.end();
    }
    // Every wave killed as it comes, the victory window's play button pressed.
    void WinTheLevel() {
        auto& waves = Get<EnemiesWaveSystem>();
        for (int second = 0; second < 400 && !waves.Victory(); ++second) {
            Play(1);
            for (IAttackTarget* e : Get<AIFactory>().GetAllEnemies()) e->TakeDamage(DamageData(100000, false));
        }
        ASSERT_TRUE(waves.Victory());
    }

    testing_support::TempDir dir;
    engine::MemoryPrefsBackend* store = nullptr;
    std::unique_ptr<Game> game;
};

engine::IPrefsBackend::Entries SaveAt(int level, std::vector<GameFlag> flags) {
    Snapshot s;
    s.GameData.Params = {{GameParamType::Level, static_cast<float>(level)}, {GameParamType::Soft, 500}};
    s.FlagData.Flags = std::move(flags);
    return {{"snapshot", s.ToJson()}};
}

const std::vector<GameFlag> FirstGuideAtItsLastWave = {GameFlag::CanSpawnEnemies, GameFlag::BuyNewWeapon,
                                                       GameFlag::AsistantStartWorking, GameFlag::BuyHelper};

}  // namespace

// The first level won while its guide still waits for the player's upgrade: the guide ends with
// the level and the victory's save keeps that, so neither the second level nor a restart
// plays it again; the second level shows its own guide instead.
TEST(LevelGuides, AVictoryEndsTheGuideOfItsLevelAndTheNextLevelShowsItsOwn) {
    StoredGame g(SaveAt(1, FirstGuideAtItsLastWave));
    g.Play(1);
    ASSERT_TRUE(g.Guide().IsPlaying);
    g.WinTheLevel();
    ASSERT_EQ(g.Guide().CurrentTutorialId(), -1) << "still at " << TutorialStepActionName(g.Guide().CurrentAction());
    EXPECT_FALSE(g.Guide().IsPlaying);
    EXPECT_EQ(g.Guide().StepCount(), 0);
    EXPECT_TRUE(g.Has(GameFlag::TutorialFinished));
    EXPECT_TRUE(g.Stored(GameFlag::TutorialFinished));
    EXPECT_EQ(g.Get<TargetArrow>().State(), ArrowState::Hide);

    {
        StoredGame restarted(g.store->Stored());  // quit on the victory window: the first level again
        restarted.Play(1);
        EXPECT_EQ(restarted.Get<GameSystem>().Level(), 1);
        EXPECT_FALSE(restarted.Guide().IsPlaying);
        EXPECT_EQ(restarted.Guide().StepCount(), 0);
    }

    g.Click("VictoryWindow/Window/PlayButton");
    g.Play(0.5);
    g.Click("MainWindow/Window/PlayButton");
    g.Play(0.5);
    EXPECT_EQ(g.Get<GameSystem>().Level(), 2);
    EXPECT_TRUE(g.Guide().IsPlaying);
    EXPECT_EQ(g.Guide().CurrentTutorialId(), 2);
    // Silent until a weapon is bought and then a wave is down: the gates' defence comes first.
    EXPECT_EQ(g.Guide().CurrentStepIndex(), 0);
    EXPECT_EQ(g.Guide().CurrentAction(), Action::WaitForWeaponBuyed);
    EXPECT_EQ(g.Guide().Tip(), "");
    g.Raise(GameEvents::DefeatAllEnemies);  // not before the weapon
    EXPECT_EQ(g.Guide().CurrentAction(), Action::WaitForWeaponBuyed);
    g.Raise(GameEvents::BuyNewWapon);
    EXPECT_EQ(g.Guide().CurrentAction(), Action::WaitForEnemiesDie_4);
    g.Raise(GameEvents::DefeatAllEnemies);
    EXPECT_EQ(g.Guide().CurrentAction(), Action::MoveToBuyZone);
    // The west yard's fence stands between the player and the upgrade station.
    EXPECT_EQ(g.Guide().Tip(), "Stand on the pad to open the west yard");
    EXPECT_EQ(g.Get<TargetArrow>().State(), ArrowState::Show);
}

// Each later level's guide plays once, through its own steps, beside waves that pace
// themselves; its flag is saved, and a save from before those guides existed shows them.
TEST(LevelGuides, ALaterLevelsGuidePlaysOnceThroughItsOwnSteps) {
    struct Case {
        int level;
        GameFlag shown;
        std::vector<std::pair<Action, std::string>> steps;  // each step's action and tip
    };
    const std::vector<Case> cases = {
        {2, GameFlag::SecondLevelGuideShown,
         {{Action::WaitForWeaponBuyed, ""},
          {Action::WaitForEnemiesDie_4, ""},
          {Action::MoveToBuyZone, "Stand on the pad to open the west yard"},
          {Action::BuyHelper, ""},
          {Action::CloseWindow, ""},
          {Action::BuyWeapon, "Buy the workshop: survivors you bring there make gems"},
          {Action::BuyWeapon, "Buy the workshop: survivors you bring there make gems"}}},
        {3, GameFlag::ThirdLevelGuideShown,
         {{Action::WaitForEnemiesDie_4, ""},
          {Action::BuyWeapon, "The processing machine turns the generator's crates into ammo"},
          {Action::BuyWeapon, "The processing machine turns the generator's crates into ammo"},
          {Action::BuyWeapon_2, "Open the depot: the truck road, its stations and their upgrades"},
          {Action::BuyWeapon, "Open the depot: the truck road, its stations and their upgrades"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // An old save: the first guide finished, none of the later ones' flags.
        StoredGame g(SaveAt(c.level, {GameFlag::TutorialFinished, GameFlag::CanSpawnEnemies}));
        g.Play(0.5);
        EXPECT_FALSE(g.Guide().IsPlaying);  // the main window waits for play
        g.Click("MainWindow/Window/PlayButton");
        g.Play(0.2);
        ASSERT_TRUE(g.Guide().IsPlaying);
        EXPECT_EQ(g.Guide().CurrentTutorialId(), c.level);
        ASSERT_EQ(g.Guide().StepCount(), static_cast<int>(c.steps.size()) + 1);  // and the finish
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(g.Guide().CurrentStepIndex(), static_cast<int>(i));
            EXPECT_EQ(g.Guide().CurrentAction(), c.steps[i].first);
            EXPECT_EQ(g.Guide().Tip(), c.steps[i].second);
            switch (c.steps[i].first) {
                case Action::WaitForWeaponBuyed: g.Raise(GameEvents::BuyNewWapon); break;
                case Action::WaitForEnemiesDie_4: g.Raise(GameEvents::DefeatAllEnemies); break;
                case Action::MoveToBuyZone: g.Raise(GameEvents::OpenUpgradePanel); break;
                case Action::BuyHelper: g.Raise(GameEvents::BuyUpgrade); break;
                case Action::CloseWindow: g.Raise(GameEvents::CloseWindow); break;
                default: {
                    // The camera's own look: over to the place, then back to the player.
                    EXPECT_EQ(g.Get<TargetArrow>().State(), ArrowState::Show);
                    const int step = g.Guide().CurrentStepIndex();
                    for (int frame = 0; frame < 60 * 6 && g.Guide().CurrentStepIndex() == step; ++frame) g.Play(engine::Time::FixedStep);
                }
            }
        }
        EXPECT_FALSE(g.Guide().IsPlaying);
        EXPECT_TRUE(g.Has(c.shown));
        EXPECT_EQ(g.Guide().Tip(), "");
        EXPECT_EQ(g.Get<TargetArrow>().State(), ArrowState::Hide);

        g.Play(4);  // a save of the game in play
        ASSERT_TRUE(g.Stored(c.shown));
        StoredGame restarted(g.store->Stored());
        restarted.Play(0.5);
        restarted.Click("MainWindow/Window/PlayButton");
        restarted.Play(0.5);
        EXPECT_FALSE(restarted.Guide().IsPlaying);
        EXPECT_EQ(restarted.Guide().StepCount(), 0);
    }
}

// The development switch skips the later guides too; a first level's guide that never
// finished does not start on a later level.
TEST(LevelGuides, SkippedOrLeftOverTheLaterGuidesStayQuiet) {
    struct Case {
        const char* name;
        std::vector<GameFlag> flags;
        std::map<std::string, std::string> settings;
        bool plays;
        int tutorial;
    };
    const std::vector<Case> cases = {
        {"skipped", {GameFlag::TutorialFinished}, {{"SkipTutorial", "true"}}, false, -1},
        // Saved at the second level by a game whose first guide was carried over the victory.
        {"carried over", FirstGuideAtItsLastWave, {}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredGame g(SaveAt(2, c.flags), c.settings);
        g.Play(0.5);
        g.Click("MainWindow/Window/PlayButton");
        g.Play(0.2);
        EXPECT_TRUE(g.Has(GameFlag::TutorialFinished));
        EXPECT_EQ(g.Guide().IsPlaying, c.plays);
        if (c.plays) {
            EXPECT_EQ(g.Guide().CurrentTutorialId(), c.tutorial);
            EXPECT_EQ(g.Guide().CurrentStepIndex(), 0);
            EXPECT_EQ(g.Guide().CurrentAction(), Action::WaitForWeaponBuyed);
            EXPECT_EQ(g.Get<GameSystem>().WaveOnLevel(), 0);  // not put back by the first guide's milestones
        } else {
            EXPECT_EQ(g.Guide().StepCount(), 0);
            EXPECT_FALSE(g.Has(GameFlag::SecondLevelGuideShown));
        }
    }
}
