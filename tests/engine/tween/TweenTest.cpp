/*
 * Drives single tweens through a scene and a tween manager, from their first value to completion,
 * kill or the death of their target. The tests create tweens through the static functions of
 * Tween, which register them with the current manager, and then advance time with Step or the
 * manager's own update calls. Handles and callback counters show what happened. A tween that is
 * given only its end value reads its start when it begins to play and not when it is made, so the
 * order of set-up, creation and first step matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "TweenTestFixture.h"

using namespace tweentest;

namespace {
using Tweens = TweenFixture;
}

TEST_F(Tweens, MoveReadsItsStartWhenTheDelayEndsAndReachesTheEndOnce) {
    GameObject* o = Make();
    int updates = 0, completes = 0;
    Tween t = Tween::LocalMove(o, Vec3(10, 0, 0), 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; });
    o->GetTransform().SetLocalPosition(Vec3(2, 0, 0));  // moved before the tween starts
    Step(0.25f, 2);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(updates, 1);  // the step that ended the delay played its rest (0 s) at once
    Step(0.25f);
    // Start 2, end 10, a quarter of the way: 2 + 8 * 0.25 = 4. A start read at creation would have
    // given 2.5.
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(4, 0, 0));
    Step(0.25f, 3);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Step(0.25f);
    EXPECT_EQ(completes, 1);
    // One update at the end of the delay and four quarter steps of play; the step after the end
    // adds none.
    EXPECT_EQ(updates, 5);
}

TEST_F(Tweens, TransformShapes) {
    GameObject* parent = Make("parent");
    GameObject* o = parent->CreateChild("o");
    parent->GetTransform().SetLocalPosition(Vec3(100, 0, 0));
    o->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
    o->GetTransform().SetLocalEulerAngles(Vec3(0, 350, 0));

    Tween::LocalMoveY(parent, 0.5f, 1.0f).SetRelative().SetEase(Ease::Linear);
    Tween::Move(o, Vec3(104, 1, 0), 1.0f).SetEase(Ease::Linear);        // world space
    Tween::LocalRotate(o, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);  // through 0, not back round
    Tween::ScaleY(o, 3.0f, 1.0f).SetEase(Ease::Linear);                 // one axis only
    // Changed after ScaleY was made: the tween must leave this 5 alone and not write back an x it
    // saw earlier.
    o->GetTransform().SetLocalScale(Vec3(5, 1, 1));
    Step(0.0f);  // every start value is read here
    Step(0.5f);
    // The parent rose by 0.25 meanwhile; the world move still lands on its path.
    ExpectVec(o->GetTransform().Position(), Vec3(102, 1, 0));
    ExpectVec(parent->GetTransform().LocalPosition(), Vec3(100, 0.25f, 0));
    ExpectVec(o->GetTransform().LocalScale(), Vec3(5, 2, 1));
    // Compared as a direction, since an angle of 0 could also read back as 360.
    Vec3 fwd = o->GetTransform().LocalRotation() * math::Forward;
    ExpectVec(fwd, math::Forward, 1e-4f);  // halfway from 350 to 10 is 0
}

TEST_F(Tweens, JumpArcsAndEndsOnTheGround) {
    GameObject* o = Make();
    Tween::LocalJump(o, Vec3(2, 0, 0), 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    GameObject* two = Make("two");
    Tween::LocalJump(two, Vec3(0, 0, 4), 0.5f, 2, 1.0f).SetEase(Ease::Linear);
    // The single hop of 1 s is halfway through its rise here, so its height is 0.75 of 1. With two
    // hops each lasts 0.5 s, so the same moment is a top, at the full 0.5.
    Step(0.25f);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(0.5f, 0.75f, 0));  // rising: OutQuad(0.5)
    ExpectVec(two->GetTransform().LocalPosition(), Vec3(0, 0.5f, 1));   // top of the first hop
    Step(0.25f);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(1, 1, 0));
    ExpectVec(two->GetTransform().LocalPosition(), Vec3(0, 0, 2));  // landed between hops
    Step(0.5f);
    ExpectVec(o->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    ExpectVec(two->GetTransform().LocalPosition(), Vec3(0, 0, 4));
}

TEST_F(Tweens, RotationModes) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    // The angles are taken as plain numbers: 720 * 0.375 = 270. Taken the short way round, 720
    // would equal 0 and nothing would turn.
    Tween::LocalRotate(a, Vec3(0, 720, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    b->GetTransform().SetLocalEulerAngles(Vec3(0, 90, 0));
    Quat target = math::Euler(0, 180, 0);
    Tween::LocalRotateQuaternion(b, target, 1.0f).SetEase(Ease::Linear);
    Step(0.375f);
    EXPECT_NEAR(a->GetTransform().LocalEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_NEAR(b->GetTransform().LocalEulerAngles().y, 90.0f + 90.0f * 0.375f, 1e-2f);
    Step(0.625f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(b->GetTransform().LocalRotation(), target)), 1.0f, 1e-5f);
}

TEST_F(Tweens, ValueTweensThroughGettersSettersAndVariables) {
    float fill = 0.2f, raw = 1.0f;
    Vec4 colour(1, 1, 1, 1);
    std::vector<float> progress;
    Tween::Float([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // raw is written straight through a reference, so it has to outlive the tween.
    Tween::Float(raw, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Color([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { progress.push_back(v); }).SetEase(Ease::InCubic);
    Step(0.25f, 2);
    EXPECT_NEAR(fill, 0.6f, 1e-6f);
    EXPECT_NEAR(raw, 2.0f, 1e-6f);
    EXPECT_NEAR(colour.x, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.w, 1.0f, 1e-6f);
    // Half of 0.5 s gives InCubic(0.5) = 0.125, then comes the end. The setter runs once per step,
    // and not when the tween is made.
    EXPECT_EQ(progress, (std::vector<float>{0.125f, 1.0f}));
}

TEST_F(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // x every 0.5 s, loops of 1 s, three loops
    };
    // At a boundary between loops the next loop has already begun, so Restart shows 0 at 1 s and 2
    // s and reaches 1 only at the very end. Yoyo shows 1 after a forward loop and 0 after a
    // backward one, and Incremental adds the distance of the loops before. The seventh sample
    // comes after the end and must hold the last value.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* o = Make();
        int completes = 0;
        Tween::LocalMoveX(o, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (int i = 0; i < 7; ++i) {
            Step(0.5f);
            seen.push_back(o->GetTransform().LocalPosition().x);
        }
        EXPECT_EQ(seen, c.expected);
        // Completion belongs to the whole tween, not to each loop.
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(Tweens, EndlessYoyoKeepsGoingAndCannotBeCompleted) {
    GameObject* o = Make();
    int completes = 0, kills = 0;
    Tween t = Tween::ScaleX(o, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.25f, 85);  // 21.25 s: the 22nd loop, on its way back
    // 21 whole loops leave 0.25 s of a backward one: 2 - 0.25 = 1.75.
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 1.75f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    // Without a last loop there is no end value to jump to, so Complete only kills.
    t.Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndAndFiresOnce) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int aDone = 0, bDone = 0, aKilled = 0, bKilled = 0;
    Tween ta = Tween::LocalMoveX(a, 4.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++aDone; }).OnKill([&] { ++aKilled; });
    Tween tb = Tween::LocalMoveX(b, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; }).OnKill([&] {
        ++bKilled;
    });
    Step(0.25f);
    ta.Kill(true);  // still in its delay: starts, ends
    tb.Kill();
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 1.0f);
    ta.Kill(true);
    tb.Kill(true);  // stale handles: nothing more
    // Long enough for b to reach 4 if its tween were still being played.
    Step(1.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(aKilled, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(bKilled, 1);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(Tweens, KillByTargetCoversTheObjectAndItsTransform) {
    GameObject* o = Make();
    GameObject* other = Make("other");
    int done = 0;
    Tween::LocalMoveX(o, 1.0f, 1.0f).OnComplete([&] { ++done; });
    Tween::ScaleX(&o->GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++done; });
    // This tween touches no object, so SetTarget is what ties it to o.
    Tween::Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(o).OnComplete([&] { ++done; });
    Tween keep = Tween::LocalMoveX(other, 1.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(o));
    // Asked by transform, it also finds the tweens made with the object, as both count as the same
    // target. Only the tween on other is left.
    EXPECT_EQ(Tween::CompleteTarget(&o->GetTransform()), 3);
    EXPECT_EQ(done, 3);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f);
    EXPECT_FALSE(Tween::IsTweening(o));
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(Tween::KillTarget(o), 0);
}

TEST_F(Tweens, CallbacksMayKillThemselvesOthersAndCreateNewOnes) {
    GameObject* o = Make();
    std::vector<std::string> log;
    Tween later, created;
    Tween self;
    // The callback captures the handles by reference, so it sees what they hold when it runs,
    // including later, which is assigned further down.
    self = Tween::LocalMoveX(o, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("complete");
        self.Kill(true);  // inside its own completion: must not complete again
        self.Kill();
        later.Kill();  // comes after this one in the same update: must not advance any more
        created = Tween::LocalMoveY(o, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("created"); });
    });
    self.OnKill([&] { log.push_back("killed"); });
    later = Tween::LocalMoveZ(o, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("later"); });
    Step(0.5f);
    // Two kills inside the completion still give one "killed", after "complete". The tween in
    // later would have finished in this same step, so its missing entry and z = 0 show that it was
    // not advanced.
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "killed"}));
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().y, 0.0f);  // made during the update: starts next time
    EXPECT_TRUE(created.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().y, 0.5f);
    Step(0.25f);
    EXPECT_EQ(log.back(), "created");
}

TEST_F(Tweens, DestroyedTargetDiesQuietly) {
    GameObject* o = Make();
    struct Holder : Component {
        float value = 0.0f;
    };
    auto* holder = Make("holder")->AddComponent<Holder>();
    int calls = 0;
    Tween move = Tween::LocalMoveX(o, 1.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    // The tween writes into the component's memory, so tying it to holder is what stops the writes
    // once that memory is freed.
    Tween value = Tween::Float(holder->value, 1.0f, 1.0f).SetTarget(holder).OnKill([&] { ++calls; });
    Tween delayed = Tween::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(o);
    Step(0.25f);
    // Forgets the update of the first step, so that zero means silence since the destruction.
    calls = 0;
    scene.Destroy(o);
    scene.Destroy(holder->Owner());
    scene.FlushDestroyed();  // the memory is gone now
    move.Kill(true);         // before any update noticed: still no callback
    // This step reaches 0.5 s, when the delayed call would be due if o still lived.
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, GroupsAndTimeScales) {
    float normal = 0, unscaled = 0, manual = 0, manualUnscaled = 0;
    Tween::Float(normal, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Float(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tween::Float(manual, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Tween::Float(manualUnscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual, true);
    tweens.Update(0.0f, 0.25f);  // time scale 0: only real time passes
    EXPECT_EQ(normal, 0.0f);
    EXPECT_EQ(unscaled, 0.25f);
    EXPECT_EQ(manual, 0.0f);
    EXPECT_EQ(manualUnscaled, 0.0f);
    // The first argument is scaled time and the second real time, as in Update. The manual group
    // moves only here, and the default group stays where it was.
    tweens.ManualUpdate(0.5f, 0.75f);
    EXPECT_EQ(normal, 0.0f);
    EXPECT_EQ(unscaled, 0.25f);
    EXPECT_EQ(manual, 0.5f);
    EXPECT_EQ(manualUnscaled, 0.75f);
}

TEST_F(Tweens, StaleHandlesDoNothing) {
    float a = 0, b = 0;
    Tween first = Tween::Float(a, 1.0f, 0.25f);
    Step(0.25f);  // ends, and its storage is free again
    Tween second = Tween::Float(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NE(first, second);
    first.Kill();
    // If the old handle reached the tween now in use, b would be delayed and paused and could not
    // be at 0.5 below.
    first.SetLoops(-1).SetDelay(3.0f).Pause();
    Step(0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f);

    Tween orphan;
    {
        TweenManager gone;
        gone.MakeCurrent();
        orphan = Tween::DelayedCall(1.0f, [] {});
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());  // its manager is gone
    orphan.Kill();
    // Destroying the current manager leaves none current; the fixture's manager, which was current
    // before it, is not put back.
    EXPECT_EQ(TweenManager::Current(), nullptr);
    LogCapture quiet;  // with no manager a tween is not made (warned about once)
    EXPECT_FALSE(Tween::DelayedCall(1.0f, [] {}).IsActive());
}

TEST_F(Tweens, PauseHoldsAndPlayResumes) {
    float v = 0;
    Tween t = Tween::Float(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Three steps have passed, but the paused one does not count.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(Tweens, ShakeStaysWithinStrengthAndReturns) {
    GameObject* o = Make();
    o->GetTransform().SetPosition(Vec3(1, 2, 3));
    // A fixed seed makes the shake repeatable, so the limits below do not depend on luck.
    Random::SeedAll(7);
    Tween::ShakePosition(o, 1.0f, Vec3(0, 0.5f, 0), 10, 90.0f);
    float lowest = 2.0f, highest = 2.0f;
    for (int i = 0; i < 64; ++i) {
        // 64 steps of 1/64 s add up to exactly 1 s, so the last one ends the shake and puts the
        // object back.
        Step(1.0f / 64.0f);
        Vec3 p = o->GetTransform().Position();
        // The strength is 0 on x and z, so those axes must not move at all.
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_LT(lowest, 2.0f - 0.1f);  // it went both ways, within the strength
    EXPECT_GT(highest, 2.0f + 0.1f);
    EXPECT_GE(lowest, 1.5f);
    EXPECT_LE(highest, 2.5f);
    ExpectVec(o->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(Tweens, SteadyPlayReusesStorage) {
    float v = 0;
    auto churn = [&] {
        for (int i = 0; i < 300; ++i) Tween::Float(v, 1.0f, 0.1f).OnComplete([&v] { v += 1.0f; });
        Step(0.1f, 2);
    };
    // The first round lets the storage grow to what 300 tweens need. The later rounds must fit
    // into it, which works only if ended tweens give their slots back.
    churn();
    const std::size_t slots = tweens.Capacity();
    for (int i = 0; i < 5; ++i) churn();
    EXPECT_EQ(tweens.Capacity(), slots);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}
