// The wave schedule on its own: delays, permission, how a wave ends and the victory check,
// driven by the timer registry with fake enemies.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Container.h"
#include "game/base/IAttackTarget.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/economy/GameProgressFactory.h"

using namespace game;

namespace {

// Runs the wave schedule without a scene: the tests advance time by ticking the progress factory
// and play the enemies themselves. The fixture binds the services the wave system looks up, then
// records its events in lists and counters that the tests compare. A typical test sets the
// permission flag, starts a schedule, runs just past the first delay, and only then adds enemies,
// because they are counted towards the wave in progress. Killing them or letting time pass shows
// what ends a wave and what follows it.
struct FakeEnemy : IAttackTarget {
    engine::Transform* Point() override { return nullptr; }
    bool Alive() const override { return alive; }
    void TakeDamage(const DamageData&) override {}
    game::TargetType TargetType() const override { return game::TargetType::Unit; }
    game::SideType SideType() const override { return game::SideType::Enemy; }
    void Die() {
        // The flag drops before the event is raised, so a listener that asks Alive() already gets
        // false.
        alive = false;
        OnDie.Raise(this);
    }
    bool alive = true;
};

// Id is left unset. The tests expect 0 for the first wave and 1 for the second, so SetupWaves must
// number them by their place in the list.
WaveData Wave(WaveDelayType delayType, float delay, int duration, int amount) {
    WaveData w;
    w.DelayType = delayType;
    w.Delay = delay;
    w.WaveDuration = duration;
    w.EnemiesData = {WaveEnemiesData{WaveDirection::UpCenter, 0, {EnemiesData{UnitType::BaseEnemy, amount}}}};
    return w;
}

struct WaveFixture : testing::Test {
    WaveFixture() {
        container.Bind<GameProgressFactory>(&progresses);
        container.Bind<GameFlags>(&flags);
        container.Bind<AppEventProvider>(&events);
        container.Bind<LevelSystem>(&levels);
        events.OnTriggered.Listen([this](AppEventType, GameEvents e) { reported.push_back(e); });
        // The four services have to be bound before this call, which receives only the container.
        // The listeners follow before any schedule starts, so no wave event is missed.
        waves.Construct(container);
        // A null wave is recorded as -1, which cannot be mistaken for an id counted from 0.
        waves.OnWaveStart.Listen([this](const WaveData* w) { started.push_back(w ? w->Id : -1); });
        waves.OnWaveEnd.Listen([this] { ++ended; });
        waves.OnAllWavesEnded.Listen([this] { ++allEnded; });
    }
    void Start(std::vector<WaveData> schedule) {
        waves.SetupWaves(schedule, 0);
        waves.StartSchedule();
    }
    // Fixed frames of 1/60 s.
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 1.1 s gives 66 frames even if
        // the float product lands just below 66.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) progresses.Tick(1.0f / 60.0f);
    }
    // Each enemy is allocated separately, so references returned earlier stay valid when the
    // vector grows.
    FakeEnemy& Spawn() {
        enemies.push_back(std::make_unique<FakeEnemy>());
        waves.AddTarget(enemies.back().get());
        return *enemies.back();
    }

    // Members are initialised in declaration order: the pool must come before the factory that
    // takes it, and the container before `levels`.
    GameProgress::Pool pool{"GameProgress", 8};
    GameProgressFactory progresses{pool};
    GameFlags flags;
    AppEventProvider events;
    std::vector<GameEvents> reported;
    engine::Container container;
    LevelSystem levels{container};
    EnemiesWaveSystem waves;
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
    std::vector<int> started;
    int ended = 0, allEnded = 0;
};

TEST_F(WaveFixture, AWaveFollowedByAWaveEndedWaveEndsOnlyWithItsLastEnemy) {
    flags.Set(GameFlag::CanSpawnEnemies, true);
    // The second wave's waveEnded delay is what keeps the first one open: its 5 s duration passes
    // during the 20 s run below without ending it.
    Start({Wave(WaveDelayType::time, 1, 5, 2), Wave(WaveDelayType::waveEnded, 3, 5, 1)});
    Run(1.1f);
    ASSERT_EQ(started, std::vector<int>{0});
    FakeEnemy& a = Spawn();
    FakeEnemy& b = Spawn();
    Run(20);  // far beyond its duration
    EXPECT_EQ(ended, 0);
    EXPECT_STREQ(waves.WaveState(), "running");
    a.Die();
    EXPECT_EQ(ended, 0);
    // With one of two enemies dead, the defeated and the remaining share are both one half, so
    // this does not show which way the value runs.
    EXPECT_FLOAT_EQ(waves.FillProcess(), 0.5f);
    b.Die();
    EXPECT_EQ(ended, 1);
    EXPECT_STREQ(waves.WaveState(), "delay");
    // The current wave already moves on when the previous one ends, while the new one is still in
    // its delay.
    EXPECT_EQ(waves.CurrentWave()->Id, 1);
}

TEST_F(WaveFixture, ClearingATimedWaveEarlyEndsItAtOnceAndTheLastWaveWinsWithinHalfASecond) {
    flags.Set(GameFlag::CanSpawnEnemies, true);
    flags.Set(GameFlag::BuyHelper, true);
    flags.Set(GameFlag::AsistantStartWorking, true);
    Start({Wave(WaveDelayType::time, 1, 60, 1), Wave(WaveDelayType::time, 2, 60, 1)});
    Run(1.1f);
    Spawn().Die();  // long before the 60 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(reported, std::vector<GameEvents>{GameEvents::DefeatAllEnemies});
    // Both helper flags set: the next delay runs by itself.
    Run(2.1f);
    ASSERT_EQ(started, (std::vector<int>{0, 1}));
    Spawn().Die();  // the last wave: no wave end, the victory check instead
    EXPECT_EQ(allEnded, 0);
    // 33 frames, just over the half second within which victory must be announced.
    Run(0.55f);
    EXPECT_EQ(ended, 1);
    EXPECT_STREQ(waves.WaveState(), "finished");
    EXPECT_EQ(allEnded, 1);
    EXPECT_TRUE(waves.Victory());
    EXPECT_EQ(waves.MaxAsistance(), EnemiesWaveSystem::StartMaxAsistance);
}

TEST_F(WaveFixture, TargetsOfADestroyedLevelAreForgotten) {
    flags.Set(GameFlag::CanSpawnEnemies, true);
    Start({Wave(WaveDelayType::time, 1, 60, 1), Wave(WaveDelayType::time, 1, 60, 1)});
    Run(1.1f);
    FakeEnemy& pooled = Spawn();
    Spawn();
    levels.DestroyLevel();
    EXPECT_TRUE(waves.Targets().empty());

    // The next level hands the same pooled enemy out again: it is its wave's only target,
    // and its death ends that wave.
    Start({Wave(WaveDelayType::time, 1, 60, 1), Wave(WaveDelayType::time, 1, 60, 1)});
    Run(1.1f);
    pooled.alive = true;
    waves.AddTarget(&pooled);
    ASSERT_EQ(waves.Targets().size(), 1u);
    // The counter has run since the first schedule, so zero also shows that destroying the level
    // did not count as a wave end.
    EXPECT_EQ(ended, 0);
    pooled.Die();
    EXPECT_EQ(ended, 1);
}

TEST_F(WaveFixture, StragglersOfAWaveEndedByTimeDoNotEndTheNextWaveBeforeItStarts) {
    flags.Set(GameFlag::CanSpawnEnemies, true);
    // Three waves keep the second from being the last, whose clearing leads to the victory check
    // instead of a wave end. A wrongly counted straggler would therefore show as ended == 2.
    Start({Wave(WaveDelayType::time, 1, 2, 1), Wave(WaveDelayType::time, 5, 60, 1), Wave(WaveDelayType::time, 5, 60, 1)});
    Run(1.1f);
    FakeEnemy& straggler = Spawn();
    // The first wave starts at 1 s and ends at 3 s; by now 3.2 s have passed, so the straggler
    // dies inside the second wave's 5 s delay.
    Run(2.1f);  // the duration ends the wave with its enemy alive
    ASSERT_EQ(ended, 1);
    straggler.Die();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(waves.CurrentWave()->Id, 1);
}

TEST_F(WaveFixture, WithoutPermissionNoWaveStartsAndEachContinueRunsTheFullDelay) {
    Start({Wave(WaveDelayType::time, 2, 60, 1)});
    Run(5);
    EXPECT_TRUE(started.empty());
    EXPECT_STREQ(waves.WaveState(), "delay");
    waves.ContinueSpawn();
    Run(3);
    EXPECT_TRUE(started.empty());
    flags.Set(GameFlag::CanSpawnEnemies, true);
    // The delay is counted from this call: nothing starts after 1.9 s and the wave is there after
    // 2.1 s, although 8 s have already gone by.
    waves.ContinueSpawn();
    Run(1.9f);
    EXPECT_TRUE(started.empty());
    Run(0.2f);
    EXPECT_EQ(started, std::vector<int>{0});
}

TEST_F(WaveFixture, WithoutBothHelperFlagsTheGameWaitsAfterEachWave) {
    flags.Set(GameFlag::CanSpawnEnemies, true);
    flags.Set(GameFlag::BuyHelper, true);  // AsistantStartWorking missing
    Start({Wave(WaveDelayType::time, 1, 2, 1), Wave(WaveDelayType::time, 1, 60, 1)});
    // Covers the 1 s delay and the 2 s duration. No enemy was ever added, so time alone ends this
    // wave.
    Run(3.2f);
    ASSERT_EQ(ended, 1);
    Run(10);
    EXPECT_EQ(started, std::vector<int>{0});
    waves.ContinueSpawn();
    Run(1.1f);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST_F(WaveFixture, AStartIndexEqualToTheWaveCountReplaysTheLastWave) {
    // Valid indices for two waves are 0 and 1, so 2 is brought back to 1. CurrentWave is set
    // without the spawn permission, since choosing a wave does not start it.
    waves.SetupWaves({Wave(WaveDelayType::time, 1, 60, 1), Wave(WaveDelayType::time, 1, 60, 1)}, 2);
    waves.StartSchedule();
    EXPECT_EQ(waves.CurrentWave()->Id, 1);
}

}  // namespace
