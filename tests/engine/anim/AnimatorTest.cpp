/*
 * Drives one Animator through its parameters, states, cross-fades, transitions and layer weights.
 * Tests set values or call Play and CrossFade, then advance the world by a chosen time and read
 * the result back. The fixture logs each state change as "from>to", so a test can check the number
 * and order of changes as well as the final state.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Member order matters: world needs scene, unit comes from scene and anim from unit. Destruction
// runs in reverse, so the world goes before its scene.
struct AnimatorFixture : ::testing::Test {
    Scene scene;
    AnimWorld world{scene};
    GameObject* unit = scene.Create("unit");
    Animator* anim = unit->AddComponent<Animator>();
    std::vector<std::string> changes;

    void SetUp() override {
        // The second value is the state's length in seconds, which the expected normalized times
        // divide by. Die passes false last and so does not loop.
        anim->states = {{"Idle", 2.0f}, {"Walk", 0.5f}, {"Die", 1.0f, 1.0f, false}, {"Work", 1.0f}};
        anim->OnStateChanged.Listen([this](const std::string& from, const std::string& to) {
            changes.push_back(from + ">" + to);
        });
    }
};
}  // namespace

TEST_F(AnimatorFixture, ParametersReadZeroUntilSetAndConvertBetweenKinds) {
    anim->parameters = {{"Hand", Animator::ParameterType::Float, 0.5f}};
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(anim->GetBool("Die"));
    EXPECT_FALSE(anim->HasParameter("Speed"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Hand"), 0.5f);  // declared default

    static const int speedId = Animator::StringToHash("Speed");
    // The hash and the name reach the same parameter, and setting one that was never declared
    // creates it.
    anim->SetFloat(speedId, 0.9f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.9f);
    EXPECT_EQ(anim->GetInteger("Speed"), 0);  // truncated toward zero
    anim->SetFloat("Hand", -1.7f);
    EXPECT_EQ(anim->GetInteger("Hand"), -1);
    anim->SetBool("Die", true);
    EXPECT_TRUE(anim->GetBool("Die"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Die"), 1.0f);
    // 0.25 is non-zero and so reads as true; cutting it to an integer first would have given
    // false.
    anim->SetFloat("Die", 0.25f);  // a bool stays a bool
    EXPECT_TRUE(anim->GetBool("Die"));
    anim->SetInteger("Count", 7);
    EXPECT_FLOAT_EQ(anim->GetFloat("Count"), 7.0f);

    // Re-enabling forgets run-time values (a pooled unit starts afresh) unless asked not to.
    unit->SetActive(false);
    unit->SetActive(true);
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
    // Back to the declared 0.5, not the -1.7 set above: declared parameters return to their
    // default, undeclared ones to zero.
    EXPECT_FLOAT_EQ(anim->GetFloat("Hand"), 0.5f);
    anim->keepStateOnDisable = true;
    anim->SetFloat("Speed", 1);
    unit->SetActive(false);
    unit->SetActive(true);
    EXPECT_EQ(anim->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorFixture, DefaultStateIsEnteredOnFirstStepAndTimeFollowsLengthAndSpeeds) {
    anim->defaultState = "Walk";
    // The default state is reported before any step, but its change event waits for the first one,
    // with an empty "from".
    EXPECT_EQ(anim->CurrentState(), "Walk");
    world.Step(0.25f);
    EXPECT_EQ(changes, std::vector<std::string>{">Walk"});
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);  // 0.25 s of a 0.5 s state
    anim->speed = 2;
    world.Step(0.25f);
    // 0.25 s at speed 2 is 0.5 s, one full pass of Walk: 0.5 + 1.0 = 1.5. The normalized time
    // keeps counting passes, while StateProgress gives the position within the current one.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.5f);
    EXPECT_FLOAT_EQ(anim->StateProgress(), 0.5f);

    EXPECT_TRUE(anim->Play("Walk"));  // same state: keeps its clock
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.5f);
    EXPECT_TRUE(anim->Play("Die"));
    world.Step(5.0f);
    EXPECT_FLOAT_EQ(anim->StateProgress(), 1.0f);  // a non-looping state holds its end
    EXPECT_EQ(changes, (std::vector<std::string>{">Walk", "Walk>Die"}));

    // The capture has to exist before the refused Play, whose message must name both the object
    // and the state.
    LogCapture log;
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_TRUE(log.Contains("unit") && log.Contains("Fly"));
    // A refused Play leaves the current state alone.
    EXPECT_EQ(anim->CurrentState(), "Die");
}

TEST_F(AnimatorFixture, CrossFadeKeepsThePreviousStateUntilTheBlendEnds) {
    // With no defaultState set, the first listed state, Idle, is entered. 0.5 s of its 2 s gives
    // the 0.25 checked below.
    world.Step(0.5f);
    EXPECT_TRUE(anim->CrossFade("Walk", 0.4f));
    EXPECT_EQ(anim->CurrentState(), "Walk");
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->PreviousState(), "Idle");
    EXPECT_FLOAT_EQ(anim->PreviousNormalizedTime(), 0.25f);
    world.Step(0.1f);
    // The weight is elapsed time over fade time: 0.1 / 0.4 = 0.25. The next step brings it to 0.45
    // s, past the end, where it stays at 1.
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 0.25f);
    world.Step(0.35f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 1.0f);
    // The change is reported once per CrossFade; the end of the blend adds no event.
    EXPECT_EQ(changes, (std::vector<std::string>{">Idle", "Idle>Walk"}));
}

TEST_F(AnimatorFixture, TransitionsFollowParametersAndConsumeTriggers) {
    using M = Animator::Condition::Mode;
    // An empty source name matches whichever state is current. The last entry has no conditions
    // and leaves on its exit time of 1.0, one full pass.
    anim->transitions = {
        {"", "Die", {{"Die", M::If}}},
        {"Idle", "Walk", {{"Speed", M::Greater, 0.5f}}},
        {"Walk", "Idle", {{"Speed", M::Less, 0.5f}}},
        {"Idle", "Work", {{"Work", M::If}}},
        {"Work", "Idle", {}, 0.0f, 1.0f},  // back after one pass
    };
    world.Step(0.1f);
    anim->SetFloat("Speed", 1);
    world.Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Walk");
    // Speed stays at 0 from here on, so Idle is not pulled back to Walk in the later steps.
    anim->SetFloat("Speed", 0);
    world.Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->SetTrigger("Work");
    world.Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Work");
    EXPECT_FALSE(anim->GetBool("Work"));  // consumed
    world.Step(0.5f);
    EXPECT_EQ(anim->CurrentState(), "Work");
    // Work lasts 1 s: after the first half second it must still hold, and the second half
    // completes the pass.
    world.Step(0.5f);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->SetBool("Die", true);
    world.Step(0.1f);
    world.Step(0.1f);  // an any-state transition does not re-enter its own target
    EXPECT_EQ(changes, (std::vector<std::string>{">Idle", "Idle>Walk", "Walk>Idle", "Idle>Work", "Work>Idle",
                                                 "Idle>Die"}));
    EXPECT_TRUE(anim->GetBool("Die"));  // a bool is not consumed
}

TEST_F(AnimatorFixture, LayerWeights) {
    anim->defaultLayerWeights = {1.0f, 0.0f};
    EXPECT_EQ(anim->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0f);
    // Reading an index past the last layer gives 0.
    EXPECT_EQ(anim->GetLayerWeight(5), 0.0f);
    anim->SetLayerWeight(1, 0.75f);
    // Setting an index past the end adds layers up to it, and the weight 3.0 is clamped to 1. The
    // negative index below is ignored, so the count ends at 3.
    anim->SetLayerWeight(2, 3.0f);
    anim->SetLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.75f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(2), 1.0f);
    EXPECT_EQ(anim->LayerCount(), 3);
    // Rebind brings back the default weights, dropping the 0.75 set above.
    anim->Rebind();
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0f);
}
