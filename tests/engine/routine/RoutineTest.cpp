/*
 * Drives coroutine routines by hand, passing made-up frame times to Update so that no test depends
 * on a real clock. Start runs a body up to its first wait, and later updates resume it once that
 * wait is over. The bodies report through pointers to traces and counters owned by the test, which
 * must outlive every step that uses them. The order of the trace entries is the main evidence, and
 * a guard object shows when a routine's locals are released.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// One frame at 60 updates a second, so a wait of 0.1 s should take six of them.
constexpr float Frame = 1.0f / 60.0f;

using Trace = std::vector<std::string>;

// Counts its own destruction so tests can tell a stopped routine's locals were released.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Records a step before each wait and the end after the last one: two steps with tag "a" give a0,
// a1, aend. The tag is taken by value so that the coroutine keeps its own copy; a reference to the
// caller's temporary would dangle after the first wait.
Routine Ticker(Trace* trace, std::string tag, int steps, float delay, bool realtime) {
    for (int i = 0; i < steps; ++i) {
        trace->push_back(tag + std::to_string(i));
        if (realtime)
            co_await WaitRealtime(delay);
        else
            co_await WaitSeconds(delay);
    }
    trace->push_back(tag + "end");
}

// The guard lives in the coroutine's frame, so it is counted both when the body finishes and when
// a stop destroys the frame in mid-wait. The second counter rises only if the wait was completed.
Routine Guarded(int* destroyed, int* resumed) {
    Guard g{destroyed};
    co_await WaitRealtime(1.0f);
    ++*resumed;
}

// Returns how many updates the routine still needed. The limit keeps a routine that never ends
// from hanging the test; the result is then the limit itself.
int UpdatesUntil(RoutineRunner& r, const RoutineHandle& h, float scaled, float unscaled, int limit = 1000) {
    int n = 0;
    while (h.IsRunning() && n < limit) {
        r.Update(scaled, unscaled);
        ++n;
    }
    return n;
}
}  // namespace

TEST(Routine, RunsToFirstWaitInsideStartThenOnUpdates) {
    RoutineRunner runner;
    Trace trace;
    RoutineHandle h = runner.Start(Ticker(&trace, "a", 2, 0.1f, true));
    EXPECT_EQ(trace, (Trace{"a0"}));
    EXPECT_TRUE(h.IsRunning());
    // 0.1 s at 60 fps is exactly six frames, in spite of float rounding of each frame.
    for (int i = 0; i < 5; ++i) runner.Update(Frame, Frame);
    EXPECT_EQ(trace, (Trace{"a0"}));
    runner.Update(Frame, Frame);
    EXPECT_EQ(trace, (Trace{"a0", "a1"}));
    // The second wait is measured afresh from the update that began it, so it takes six frames
    // again.
    EXPECT_EQ(UpdatesUntil(runner, h, Frame, Frame), 6);
    EXPECT_EQ(trace.back(), "aend");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(Routine, RealtimeWaitsIgnoreTimeScaleScaledWaitsDoNot) {
    struct Case {
        bool realtime;
        float scale;
        bool finishes;
    };
    // The waits last 0.5 s. At scale 0.5, sixty frames add up to 60 * 1/60 * 0.5 = 0.5 s of scaled
    // time, just enough to finish. At scale 0 scaled time stands still, so only the realtime wait
    // ends.
    const Case cases[] = {{true, 1, true}, {true, 0, true}, {false, 1, true}, {false, 0, false}, {false, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "realtime " << c.realtime << " scale " << c.scale);
        RoutineRunner runner;
        Trace trace;
        RoutineHandle h = runner.Start(Ticker(&trace, "t", 1, 0.5f, c.realtime));
        for (int i = 0; i < 60; ++i) runner.Update(Frame * c.scale, Frame);  // one real second
        EXPECT_EQ(!h.IsRunning(), c.finishes);
    }
}

TEST(Routine, StoppedRoutineNeverResumesAndReleasesItsLocals) {
    Scene scene;
    GameObject* owner = scene.Create("owner");
    GameObject* other = scene.Create("other");
    RoutineRunner runner;
    int destroyed = 0, resumed = 0;
    RoutineHandle byHandle = runner.Start(Guarded(&destroyed, &resumed));
    RoutineHandle byOwnerDeath = runner.Start(Guarded(&destroyed, &resumed), owner);
    RoutineHandle byOwnerStop = runner.Start(Guarded(&destroyed, &resumed), other);
    RoutineHandle untouched = runner.Start(Guarded(&destroyed, &resumed));

    byHandle.Stop();
    EXPECT_EQ(destroyed, 1);  // at once: it was not running
    scene.Destroy(owner);     // the handle notices before the memory is even freed
    EXPECT_FALSE(byOwnerDeath.IsRunning());
    runner.StopAll(*other);
    EXPECT_FALSE(byOwnerStop.IsRunning());
    scene.FlushDestroyed();

    // 120 frames are two seconds, twice the wait, so any routine not really stopped would have
    // resumed by now.
    for (int i = 0; i < 120; ++i) runner.Update(Frame, Frame);
    EXPECT_EQ(resumed, 1);  // only the untouched one
    EXPECT_FALSE(untouched.IsRunning());
    // Three guards were released by stopping and the fourth by running to its end.
    EXPECT_EQ(destroyed, 4);

    // A routine started for an owner that is already gone does not run at all.
    GameObject* dead = scene.Create("dead");
    // Destroyed but not yet flushed, so the pointer can still be passed to Start, which must see
    // that the owner is gone.
    scene.Destroy(dead);
    Trace trace;
    EXPECT_FALSE(runner.Start(Ticker(&trace, "x", 1, 0, true), dead).IsRunning());
    EXPECT_TRUE(trace.empty());
}

TEST(Routine, StartAndStopFromInsideRoutines) {
    RoutineRunner runner;
    Trace trace;
    RoutineHandle victim = runner.Start(Ticker(&trace, "v", 100, 0, true));
    // Declared empty first because the routine receives its address. It is filled when Start
    // returns, and the routine does not use it until the following update.
    RoutineHandle self;
    // Everything comes in as parameters, which are copied into the coroutine's frame. Captures
    // would stay in the lambda object instead.
    auto spawner = [](RoutineRunner* r, Trace* t, RoutineHandle* victimH, RoutineHandle* selfH) -> Routine {
        t->push_back("s0");
        co_await NextFrame{};
        r->Start(Ticker(t, "c", 1, 0.0f, true));  // runs its first step right here
        victimH->Stop();
        t->push_back("s1");
        selfH->Stop();  // goes on to its next co_await, never past it
        t->push_back("s2");
        co_await NextFrame{};
        t->push_back("never");
    };
    self = runner.Start(spawner(&runner, &trace, &victim, &self));
    // Drops v0 and s0, which were recorded inside the two Start calls.
    trace.clear();
    runner.Update(Frame, Frame);
    // The victim started first and is resumed first, so v1 still appears before the spawner stops
    // it. The new routine records c0 within Start, but its zero wait does not end in this same
    // update.
    EXPECT_EQ(trace, (Trace{"v1", "c0", "s1", "s2"}));
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_FALSE(self.IsRunning());
    trace.clear();
    runner.Update(Frame, Frame);
    runner.Update(Frame, Frame);
    // Only the routine started from inside is left. Neither the victim nor the spawner adds
    // anything more.
    EXPECT_EQ(trace, (Trace{"cend"}));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

namespace {
Routine Child(Trace* t, int* destroyed) {
    Guard g{destroyed};
    t->push_back("child start");
    co_await WaitSeconds(0.05f);
    t->push_back("child end");
}
Routine Parent(Trace* t, int* destroyed) {
    t->push_back("parent start");
    co_await Child(t, destroyed);
    t->push_back("parent after child");
    // The traces here stay at a few entries, so this condition is never met and the parent remains
    // suspended.
    co_await WaitUntil([t] { return t->size() > 100; });
    t->push_back("never");
}
}  // namespace

TEST(Routine, AwaitsNestedRoutineAndStopsItWithTheCaller) {
    RoutineRunner runner;
    Trace trace;
    int destroyed = 0;
    RoutineHandle h = runner.Start(Parent(&trace, &destroyed));
    EXPECT_EQ(trace, (Trace{"parent start", "child start"}));
    // Three frames of 1/60 s make up the child's wait of 0.05 s.
    for (int i = 0; i < 3; ++i) runner.Update(Frame, Frame);
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[3], "parent after child");  // resumed in the same update the child ended
    EXPECT_EQ(destroyed, 1);

    // Stopping the caller while its child still waits destroys both.
    trace.clear();
    destroyed = 0;
    h = runner.Start(Parent(&trace, &destroyed));
    h.Stop();
    // The handle belongs to the parent, yet the guard sits in the child's frame: stopping the
    // caller must release what it awaits, at once and without an update.
    EXPECT_EQ(destroyed, 1);
    for (int i = 0; i < 10; ++i) runner.Update(Frame, Frame);
    EXPECT_EQ(trace, (Trace{"parent start", "child start"}));
}

TEST(Routine, ConditionWaitsCheckFromTheNextUpdateOn) {
    RoutineRunner runner;
    bool open = true;
    int passed = 0;
    auto gate = [](bool* o, int* p) -> Routine {
        co_await WaitUntil([o] { return *o; });
        ++*p;
        co_await WaitWhile([o] { return *o; });
        ++*p;
    };
    RoutineHandle h = runner.Start(gate(&open, &passed));
    EXPECT_EQ(passed, 0);  // true already, but at least one frame passes
    runner.Update(Frame, Frame);
    EXPECT_EQ(passed, 1);
    // The second wait began in the previous update and the flag is still true, so this one leaves
    // it waiting.
    runner.Update(Frame, Frame);
    EXPECT_EQ(passed, 1);
    open = false;
    runner.Update(Frame, Frame);
    EXPECT_EQ(passed, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, ThrowingRoutineEndsWithOneErrorLine) {
    LogCapture log;
    RoutineRunner runner;
    auto bad = []() -> Routine {
        // Waiting first makes the exception rise during Update rather than Start. It must not
        // leave Update, or the checks after it would not be reached.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = runner.Start(bad());
    runner.Update(Frame, Frame);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("boom"));
}

namespace {
Routine Instant(int* n) {
    ++*n;
    co_return;
}
Routine ManyInstant(int* n, int count) {
    // Each child ends without ever suspending, so the loop goes straight on to the next one.
    for (int i = 0; i < count; ++i) co_await Instant(n);
    co_await NextFrame{};
    for (int i = 0; i < count; ++i) co_await Instant(n);  // also after a resumption by the runner
}
}  // namespace

// If each finished child resumed its parent through a nested call, 200000 of them would pile up on
// the stack. The first half runs inside Start and the second inside a single Update, so both ways
// of resuming are covered.
TEST(Routine, AwaitingManyChildrenThatEndAtOnceUsesNoStack) {
    RoutineRunner runner;
    int n = 0;
    RoutineHandle h = runner.Start(ManyInstant(&n, 200000));
    EXPECT_EQ(n, 200000);
    runner.Update(Frame, Frame);
    EXPECT_EQ(n, 400000);
    EXPECT_FALSE(h.IsRunning());
}
