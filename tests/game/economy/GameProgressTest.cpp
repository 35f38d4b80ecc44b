/*
 * Drives timers and counters through their factory and checks the values, states and order of
 * events. Tick advances active timers; one that reaches its target reports the update, then the
 * completion, and either restarts at zero or stops. Counters ignore Tick and move through Change.
 * The later tests cover what happens around that cycle: recycling through the pool, changes to the
 * list during a Tick, and timers restarted from their own completion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/economy/GameProgressFactory.h"

using namespace game;

namespace {
struct Owner : IGameProgress {};

struct Progresses : ::testing::Test {
    GameProgress::Pool pool{"GameProgress", 100};
    GameProgressFactory progresses{pool};
    Owner owner;
    std::vector<std::string> log;

    // The log records the value at the moment of the event, which may differ from the value after
    // Tick. Use a new owner and type pair each time: for an existing one the factory returns the
    // same timer, and its events would be logged twice.
    GameProgress& Create(float target, bool looped, bool updatable = true,
                         GameParamType type = GameParamType::Timer) {
        GameProgress& p = progresses.CreateProgress(&owner, type, target, looped, updatable, false);
        p.UpdatedEvent.Listen([this, &p] { log.push_back("updated " + p.ToString()); });
        p.CompletedEvent.Listen([this] { log.push_back("completed"); });
        return p;
    }
};
}  // namespace

// The update reports the raw 0.7 before the timer is set back to 0. The second tick spans four
// targets of 0.5 but adds one update and one completion, giving 4 entries.
TEST_F(Progresses, LoopedTimerCompletesOnceAndRestartsAtZero) {
    GameProgress& t = Create(0.5f, true);
    progresses.Tick(0.7f);
    EXPECT_EQ(log, (std::vector<std::string>{"updated 0.7 / 0.5", "completed"}));
    EXPECT_FLOAT_EQ(t.CurrentValue(), 0);  // the overshoot of 0.2 is dropped
    EXPECT_TRUE(t.IsActive());
    progresses.Tick(2.0f);  // several targets long: still one completion
    EXPECT_EQ(log.size(), 4u);
}

// 1.5 + 1.5 would be 3, but a timer that does not loop is held at its target of 2. Once completed
// it is no longer ticked, so the log stays empty until Play.
TEST_F(Progresses, TimerStopsAtItsTarget) {
    GameProgress& t = Create(2, false);
    progresses.Tick(1.5f);
    EXPECT_FALSE(t.IsCompleted());
    progresses.Tick(1.5f);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FLOAT_EQ(t.CurrentValue(), 2);
    EXPECT_FLOAT_EQ(t.ProgressValue(), 1);
    log.clear();
    progresses.Tick(1.5f);
    EXPECT_TRUE(log.empty());
    // Play on a completed timer resumes it at its target: the next tick completes again.
    t.Play();
    progresses.Tick(0.1f);
    EXPECT_EQ(log.back(), "completed");
}

// Reset completes a timer whose target is already met at 0, even a paused one. The order is the
// reverse of a tick: completion first, then the update.
TEST_F(Progresses, ResetOnAZeroTargetCompletesBeforeItsUpdate) {
    GameProgress& t = Create(0, false);
    t.Pause();
    t.Reset();
    EXPECT_EQ(log, (std::vector<std::string>{"completed", "updated 0 / 0"}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(Progresses, PausedTimersAndCountersCountButNeverComplete) {
    GameProgress& t = Create(1, false);
    progresses.Tick(0.4f);
    t.Pause();
    progresses.Tick(0.4f);
    // The paused tick is lost, not saved up: 0.4 stays 0.4, and the next active tick makes 0.8.
    EXPECT_FLOAT_EQ(t.CurrentValue(), 0.4f);
    t.Play();
    progresses.Tick(0.4f);
    EXPECT_FLOAT_EQ(t.CurrentValue(), 0.8f);

    GameProgress& counter = Create(3, false, false, GameParamType::Capacity);
    progresses.Tick(5);
    EXPECT_FLOAT_EQ(counter.CurrentValue(), 0);  // counters ignore the frame
    counter.Pause();
    log.clear();
    // Four steps take the paused counter to 4, past its target of 3. Each step reports an update,
    // but the value is not capped and no completion is raised.
    for (int i = 0; i < 4; ++i) counter.Change(1, true);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "completed"), 0);
    EXPECT_FLOAT_EQ(counter.CurrentValue(), 4);
}

// PlayEvent reports the call, not a change of state. From None neither Pause nor Play moves the
// state, yet the second Play is still counted.
TEST_F(Progresses, PlayAlwaysRaisesAndPauseOnlyStopsAnActiveTimer) {
    GameProgress& t = Create(1, false);
    int played = 0;
    t.PlayEvent.Listen([&] { ++played; });
    t.Play();  // already active: unchanged, event still raised
    EXPECT_EQ(played, 1);
    t.SetState(GameProgressState::None);
    t.Pause();
    EXPECT_EQ(t.State(), GameProgressState::None);
    t.Play();
    EXPECT_EQ(t.State(), GameProgressState::None);
    EXPECT_EQ(played, 2);
}

// Owner and type are the key. The new target of 9 and the other flags are ignored, and the timer
// stays paused, so a caller that expects it to run must call Play.
TEST_F(Progresses, CreateReturnsTheExistingTimerUnchanged) {
    GameProgress& t = Create(3, true);
    t.Pause();
    GameProgress& again = progresses.CreateProgress(&owner, GameParamType::Timer, 9, false, false, false);
    EXPECT_EQ(&again, &t);
    EXPECT_FLOAT_EQ(again.TargetValue(), 3);
    EXPECT_TRUE(again.IsPaused());
    EXPECT_EQ(progresses.GetProgress(&owner, GameParamType::Timer), &t);
    EXPECT_EQ(progresses.GetProgress<Owner>(GameParamType::Timer), &t);
    EXPECT_EQ(progresses.GetProgress(&owner, GameParamType::None), nullptr);
}

TEST_F(Progresses, RemovalDespawnsOnceAndTheRecycledTimerKeepsItsState) {
    GameProgress& a = Create(1, true, true, GameParamType::Timer);
    Create(1, true, true, GameParamType::TakeItemTimer);
    int despawned = 0;
    a.DespawnedEvent.Listen([&] { ++despawned; });
    a.Pause();
    progresses.RemoveProgresses(&owner);
    EXPECT_EQ(despawned, 1);
    // The despawn listener hears the removal once, then the four event lists are empty, so the
    // next owner does not inherit old listeners.
    EXPECT_EQ(a.UpdatedEvent.Count() + a.CompletedEvent.Count() + a.PlayEvent.Count() + a.DespawnedEvent.Count(), 0u);
    EXPECT_TRUE(progresses.Progresses().empty());
    progresses.RemoveProgress(&a);  // already returned: ignored
    EXPECT_EQ(despawned, 1);

    // The most recently returned timer is handed out first, with its old state.
    Owner next;
    GameProgress& b = progresses.CreateProgress(&next, GameParamType::Timer, 5, false, true, false);
    GameProgress& c = progresses.CreateProgress(&next, GameParamType::None, 5, false, true, false);
    EXPECT_TRUE(b.IsActive());  // the TakeItemTimer one, left running
    EXPECT_EQ(&c, &a);
    // Creation resets the value but not the state. A new owner that needs a running timer must
    // call Play, or ticks pass it by, as the last check shows.
    EXPECT_TRUE(c.IsPaused());
    EXPECT_FLOAT_EQ(c.CurrentValue(), 0);
    progresses.Tick(1);
    EXPECT_FLOAT_EQ(c.CurrentValue(), 0);
}

// The walk goes by index over the live list. Removing the first entry at index 0 moves second
// there, so index 1 is now third, and the new timer at the end is reached too. In the next frame
// second advances normally.
TEST_F(Progresses, TickSeesTimersCreatedAndRemovedDuringTheWalk) {
    Owner other;
    GameProgress& first = Create(0.1f, true);
    GameProgress& second = progresses.CreateProgress(&other, GameParamType::Timer, 10, false, true, false);
    GameProgress& third = progresses.CreateProgress(&other, GameParamType::Speed, 10, false, true, false);
    GameProgress* created = nullptr;
    first.CompletedEvent.Listen([&] {
        progresses.RemoveProgress(&first);  // second moves into the current index: skipped this frame
        created = &progresses.CreateProgress(&other, GameParamType::Health, 10, false, true, false);
        created->Reset();
    });
    progresses.Tick(0.5f);
    EXPECT_FLOAT_EQ(second.CurrentValue(), 0);
    EXPECT_FLOAT_EQ(third.CurrentValue(), 0.5f);
    ASSERT_NE(created, nullptr);
    EXPECT_FLOAT_EQ(created->CurrentValue(), 0.5f);  // appended and ticked in the same frame
    progresses.Tick(0.5f);
    EXPECT_FLOAT_EQ(second.CurrentValue(), 0.5f);
}

// A subscriber restarting a timer with a target of 0 or less (a wave delay of 0, a weapon
// interval of 0) used to complete it again inside its own completion, down to a stack overflow.
TEST_F(Progresses, ZeroTargetRestartedFromItsCompletionCompletesOncePerFrame) {
    for (bool looped : {true, false}) {
        for (float target : {0.0f, -1.0f}) {
            // The looped and one-shot runs use different types, and the timer is removed after
            // each pass, so each pass starts with a newly created one.
            GameProgress& t = Create(target, looped, true, looped ? GameParamType::Timer : GameParamType::AttackSpeed);
            int completions = 0;
            // Captures locals of this pass by reference, so the listener must be gone before they
            // are; removing the timer at the end of the pass drops it.
            t.CompletedEvent.Listen([&] {
                ++completions;
                t.Reset();
                t.Play();
            });
            // This Reset completes once, and the Reset and Play inside the listener do not
            // complete again on the spot. Each of the two ticks then adds one: 1 + 2 = 3.
            t.Reset();
            EXPECT_EQ(completions, 1) << "looped " << looped << ", target " << target;
            progresses.Tick(1.0f / 60);
            progresses.Tick(1.0f / 60);
            EXPECT_EQ(completions, 3) << "looped " << looped << ", target " << target;
            progresses.RemoveProgresses(&owner);
        }
    }
}
