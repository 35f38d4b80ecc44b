/*
 * Exercises sequences, which place tweens, gaps and callbacks on one timeline and play them as a
 * single tween. The tests build a timeline, advance it with the fixture's Step and then check
 * values, handles and callback counts. Building has to come before the first step, because a
 * sequence that has started takes no more parts. The steps are quarter seconds, which floats hold
 * exactly, so times land right on the boundaries between parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "TweenTestFixture.h"

using namespace tweentest;

namespace {
using Sequences = TweenFixture;
}

TEST_F(Sequences, PlacementWithJoinDelaysAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    float clock = 0;
    auto mark = [&](const char* what) { log.push_back(what + std::string("@") + std::to_string(clock)); };
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Float(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f))  // [0.5, 1.5]
        .Join(Tween::Float(b, 1.0f, 0.5f).SetEase(Ease::Linear))              // with a: [0.5, 1.0]
        .Append(Tween::Float(c, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] {
            mark("c");
        }))                                                                     // [1.75, 2.75]
        .InsertCallback(1.0f, [&] { mark("cb"); })
        .SetDelay(1.0f)
        .OnComplete([&] { mark("seq"); });
    // The length counts the delays of the parts but not the sequence's own delay of 1 s. Clock
    // time is therefore sequence time plus 1: at clock 1.75 the sequence is at 0.75, where a is
    // 0.25 and b is 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 2.75f);

    struct Expect {
        float t, a, b, c;
    };
    const Expect table[] = {
        {1.25f, 0, 0, 0},  {1.75f, 0.25f, 0.5f, 0}, {2.0f, 0.5f, 1, 0}, {2.5f, 1, 1, 0},
        {3.0f, 1, 1, 0.25f}, {3.5f, 1, 1, 0.75f},   {3.75f, 1, 1, 1},
    };
    for (const Expect& e : table) {
        while (clock < e.t) {
            // The clock moves before the step, so mark() stamps a callback with the time at the
            // end of its frame.
            clock += 0.25f;
            Step(0.25f);
        }
        SCOPED_TRACE(e.t);
        EXPECT_FLOAT_EQ(a, e.a);
        EXPECT_FLOAT_EQ(b, e.b);
        EXPECT_FLOAT_EQ(c, e.c);
    }
    // c and the sequence end in the same frame, and the part reports before the whole.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@" + std::to_string(2.0f), "c@" + std::to_string(3.75f),
                                             "seq@" + std::to_string(3.75f)}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, PartsReadTheirStartWhenReachedSoTheyChain) {
    GameObject* pip = Make();
    Sequence s = Tween::NewSequence();
    // Both tweens are made while the scale is 1. Had the second taken its start then, it would run
    // from 1 to 1; reading it when reached gives 1.5 to 1.
    s.Append(Tween::Scale(pip, 1.5f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::Scale(pip, 1.0f, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f)
        .AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    const float expected[] = {1.0f, 1.0f, 1.25f, 1.5f, 1.25f, 1.0f};
    for (float x : expected) {
        Step(0.25f);
        EXPECT_FLOAT_EQ(pip->GetTransform().LocalScale().x, x);
    }
    EXPECT_TRUE(s.IsActive());  // the last half second is empty time
    Step(0.25f, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, LoopsReplayPartsAndCallbacks) {
    GameObject* o = Make();
    int ticks = 0;
    Sequence yoyo = Tween::NewSequence();
    yoyo.Append(Tween::LocalMoveX(o, 1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    float v = 0;
    Sequence restart = Tween::NewSequence();
    restart.Append(Tween::Float(v, 1.0f, 0.5f).SetEase(Ease::Linear)).PrependCallback([&] { ++ticks; }).SetLoops(3);
    Step(0.25f, 6);  // 1.5 s
    // Half a second into the second loop, which runs backwards from 1 to 0.
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(v, 1.0f);  // the end of the third loop
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(restart.IsActive());
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(Sequences, KillAndCompleteCoverTheWholeSequence) {
    GameObject* o = Make();
    int partDone = 0, seqDone = 0, callbacks = 0;
    Tween part = Tween::LocalMoveX(o, 2.0f, 1.0f).OnComplete([&] { ++partDone; });
    Tween::NewSequence()
        .Append(part)
        .AppendCallback([&] { ++callbacks; })
        .Append(Tween::LocalMoveY(o, 3.0f, 1.0f))
        .SetTarget(o)
        .OnComplete([&] { ++seqDone; });
    Step(0.25f);
    part.Kill();  // a part is played by its sequence: no effect
    EXPECT_TRUE(part.IsActive());
    // Both moves act on o, yet the count is 1, as the sequence is completed as one tween. The
    // callback and the second move, not reached so far, are still played through.
    EXPECT_EQ(Tween::CompleteTarget(o), 1);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(partDone, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seqDone, 1);
    EXPECT_FALSE(part.IsActive());

    int killed = 0, done = 0;
    Sequence t = Tween::NewSequence().Append(Tween::LocalMoveX(o, 0.0f, 1.0f)).OnKill([&] { ++killed; }).OnComplete([&] {
        ++done;
    });
    Step(0.25f);
    t.Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(Sequences, TargetDeathInsideKillsTheSequenceQuietly) {
    GameObject* item = Make();
    float fov = 0;
    int calls = 0;
    // The sequence has no target of its own and fov belongs to no object, so the death of item
    // alone has to end it all.
    Sequence s = Tween::NewSequence()
                     .Append(Tween::Float(fov, 1.0f, 1.0f))
                     .Join(Tween::LocalJump(item, Vec3(1, 0, 0), 1.0f, 1, 1.0f).OnUpdate([&] { ++calls; }))
                     .OnUpdate([&] { ++calls; })
                     .OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; });
    Step(0.25f);
    // The first step has already fired update callbacks; from here on even OnKill would count.
    calls = 0;
    scene.Destroy(item);
    scene.FlushDestroyed();
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, MisuseIsRefusedWithAWarning) {
    LogCapture capture;
    float v = 0;
    Tween running = Tween::Float(v, 1.0f, 1.0f);
    Sequence s = Tween::NewSequence().AppendInterval(1.0f);
    Step(0.25f);  // both have started now
    Sequence late = Tween::NewSequence();
    late.Append(running).Append(late).Append(Tween{});  // started; itself; nothing (silently)
    s.Append(Tween::Float(v, 2.0f, 1.0f));              // the sequence has started
    // One warning each for the two refused parts and one for the started sequence; the empty
    // handle adds none.
    EXPECT_EQ(capture.Count(Log::Level::Warning), 3);
    EXPECT_TRUE(capture.Contains("has started"));
    EXPECT_TRUE(capture.Contains("to itself"));
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
}
