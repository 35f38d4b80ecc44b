// The unit base: the animator values each state writes, and parameters from configuration.
#include <gtest/gtest.h>

#include "game/core/UpgradePlayerSystem.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/units/BaseUnitView.h"
#include "game/units/CustomUnitSkin.h"
#include "PlayerScene.h"

using namespace game;
using engine::Animator;

namespace {

// Both using declarations put the inherited setters in the public part, so the tests can hand over
// an animator or a kind directly.
class TestUnit : public BaseUnitView {
public:
    using BaseUnitView::SetAnimator;
    using BaseUnitView::SetUnitType;
};

// Puts a unit and an animator on the same object, then links them by hand through SetAnimator. The
// raw pointers refer to objects in the scene of `runtime`, so they are good only as long as the
// fixture lives.
struct UnitFixture {
    UnitFixture() {
        engine::GameObject* o = runtime.GetScene().Create("Unit");
        unit = o->AddComponent<TestUnit>();
        animator = o->AddComponent<Animator>();
        unit->SetAnimator(animator);
    }
    // Steps the runtime by fixed steps, which is what moves tweens on. The tween test counts on 60
    // steps to a second: 30 of them take a one-second tween half way.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, nullptr);
    }
    // The three readers ask the animator by parameter name instead of going through the unit, so
    // they also check which name the unit wrote to.
    float Speed() const { return animator->GetFloat("Speed"); }
    float Hand() const { return animator->GetFloat("Hand"); }
    bool Die() const { return animator->GetBool("Die"); }

    engine::Runtime runtime;
    TestUnit* unit = nullptr;
    Animator* animator = nullptr;
};

// The value lies outside anything a state in the table writes, so finding it again proves that the
// state did not touch the parameter.
constexpr float Untouched = -7.0f;  // written before the state, to see what the state leaves alone

}  // namespace

TEST(UnitState, EachStateWritesItsAnimatorValues) {
    struct Case {
        UnitState state;
        float value;
        float speed, hand;
        bool die;
    };
    // Idle passes its value through, while Moving has a fixed speed and ignores it. Following
    // appears twice to show a lower bound: 0.0 comes out as 0.2, but 0.5 stays 0.5.
    const Case cases[] = {
        {UnitState::Idle, 0.4f, 0.4f, Untouched, false},
        {UnitState::Moving, 0.4f, 1.0f, Untouched, false},
        {UnitState::MovingToCell, 0.4f, Untouched, Untouched, false},
        {UnitState::Following, 0.0f, 0.2f, Untouched, false},
        {UnitState::Following, 0.5f, 0.5f, Untouched, false},
        {UnitState::Leaving, 0.0f, 0.2f, Untouched, false},
        {UnitState::Waiting, 0.4f, 3.0f, Untouched, false},
        {UnitState::VisitorSeat, 0.4f, 0.9f, Untouched, false},
        {UnitState::Attacking, 0.4f, 2.0f, Untouched, false},
        {UnitState::StartShooting, 0.4f, Untouched, -1.0f, false},
        {UnitState::StopShooting, 0.4f, Untouched, 0.0f, false},
        {UnitState::Die, 0.4f, Untouched, Untouched, true},
        {UnitState::Respawn, 0.4f, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        UnitFixture f;
        // Setting the current state again writes nothing, so the unit must first be in another
        // state. Attacking is that other state, except for the Attacking row, which starts from
        // Moving.
        f.unit->SetState(UnitState::Attacking == c.state ? UnitState::Moving : UnitState::Attacking);
        // The markers have to follow the first SetState, since that call writes Speed itself and
        // would overwrite them.
        f.animator->SetFloat("Speed", Untouched);
        f.animator->SetFloat("Hand", Untouched);
        // Respawn starts with Die set, so its expected false shows that the state clears the flag.
        // The other rows start with it clear, so the true of the Die row must come from the state.
        f.animator->SetBool("Die", c.state == UnitState::Respawn);
        f.unit->SetState(c.state, c.value);
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(f.unit->State(), c.state);
        EXPECT_FLOAT_EQ(f.Speed(), c.speed);
        EXPECT_FLOAT_EQ(f.Hand(), c.hand);
        EXPECT_EQ(f.Die(), c.die);
    }
}

TEST(UnitState, TheSameStateTwiceWritesTheAnimatorOnce) {
    UnitFixture f;
    f.unit->SetState(UnitState::Moving);
    f.animator->SetFloat("Speed", 0.3f);  // a blend under way
    // A second write would put Speed back to 1.0, the value of the Moving row above, and cut the
    // blend short.
    f.unit->SetState(UnitState::Moving);
    EXPECT_FLOAT_EQ(f.Speed(), 0.3f);
    // A unit without an animator still keeps its state.
    TestUnit* bare = f.runtime.GetScene().Create("Bare")->AddComponent<TestUnit>();
    bare->SetState(UnitState::Waiting);
    EXPECT_EQ(bare->State(), UnitState::Waiting);
    // Without an animator the getter answers 0 instead of failing.
    EXPECT_EQ(bare->GetAnimatorFloat(BaseUnitView::AnimationFloat::MoveSpeed), 0.0f);
}

TEST(UnitState, AnimatorHelpersMapTheTwoFloatsAndTweenThemLinearly) {
    UnitFixture f;
    using F = BaseUnitView::AnimationFloat;
    f.unit->SetAnimatorFloat(F::Hand, -1.0f);
    f.unit->SetAnimatorFloat(static_cast<F>(7), 5.0f);  // not a float of the table: nothing
    EXPECT_FLOAT_EQ(f.Hand(), -1.0f);
    EXPECT_EQ(f.unit->GetAnimatorFloat(static_cast<F>(7)), 0.0f);
    // For an unknown float no tween is started, and the returned handle reports itself inactive.
    EXPECT_FALSE(f.unit->SmoothSetAnimatorFloat(static_cast<F>(7), 1.0f, 1.0f).IsActive());

    // Speed runs from 0 to 1 in one second. After 30 steps a linear tween stands at 0.5, and the
    // tolerance of 0.02 is a little more than the 1/60 that one step adds.
    f.unit->SmoothSetAnimatorFloat(F::MoveSpeed, 1.0f, 1.0f);
    f.Frames(30);
    EXPECT_NEAR(f.Speed(), 0.5f, 0.02f);
    // This makes 61 steps, one more than the second needs, so rounding in the summed time cannot
    // leave the tween just short of its end.
    f.Frames(31);
    EXPECT_FLOAT_EQ(f.Speed(), 1.0f);

    f.unit->SetLayerWeight(1, 0.25f);
    EXPECT_FLOAT_EQ(f.unit->GetLayerWeight(1), 0.25f);
    // The third argument is a duration: half a second is 30 steps, with one to spare.
    f.unit->SetLayerWeight(1, 1.0f, 0.5f);
    f.Frames(31);
    EXPECT_FLOAT_EQ(f.unit->GetLayerWeight(1), 1.0f);
}

namespace units_test {

using UnitParameters = PlayerScene;

TEST_F(UnitParameters, ComeFromTheConfigurationOfTheKindAndSurviveALevelReload) {
    // The player's configured parameters exist with their base values.
    EXPECT_EQ(Player().GetUnitConfig()->UnitType, UnitType::Player);
    EXPECT_FLOAT_EQ(Param(GameParamType::ItemCapacity), 6.0f);
    EXPECT_FLOAT_EQ(Param(GameParamType::PlayerSpeed), 5.0f);
    EXPECT_EQ(Player().Speed(), nullptr);  // the player's kind has no Speed entry

    // A bought upgrade is applied again when the level loads again.
    Get<UpgradePlayerSystem>().UpgradeParam(GameParamType::PlayerSpeed);
    EXPECT_FLOAT_EQ(Param(GameParamType::PlayerSpeed), 5.75f);
    // A reload that forgot the upgrade would give 5.0 again, and one that applied it on top of the
    // old value would give more than 5.75.
    Get<LevelSystem>().LoadLevel(1);
    EXPECT_FLOAT_EQ(Param(GameParamType::PlayerSpeed), 5.75f);
    EXPECT_FLOAT_EQ(Player().PlayerSpeed()->Value, 5.75f);

    // A kind without configuration gets nothing.
    auto* waiter = runtime.GetScene().Create("Waiter")->AddComponent<TestUnit>();
    // The kind is set before Construct and Init, so it is already known when the unit sets itself
    // up. With no configuration for it, both getters answer null, which callers have to expect.
    waiter->SetUnitType(UnitType::Waiter);
    waiter->Construct(installer.Container());
    waiter->Init();
    EXPECT_EQ(waiter->GetUnitConfig(), nullptr);
    EXPECT_EQ(waiter->Speed(), nullptr);
}

}  // namespace units_test
