// The shake on an animation cue: a shake started while another runs still ends where the
// first one began, so repeated blows never walk the object away.
#include "../../engine/tween/TweenTestFixture.h"

#include "engine/core/Random.h"
#include "game/defence/AnimationEvent.h"

namespace tweentest {

using GateAnimationEvent = TweenFixture;

TEST_F(GateAnimationEvent, ShakesUpAndDownAndEveryShakeEndsWhereTheFirstBegan) {
    Random::SeedAll(5);
    GameObject* leaves = Make("Leaves");
    leaves->GetTransform().SetPosition({1, 2, 3});
    auto* cue = Make("Tree")->AddComponent<game::AnimationEvent>();
    cue->SetShakeTarget(&leaves->GetTransform(), 2.0f);

    cue->Shake();
    Step(1.0f / 32);
    const Vec3 mid = leaves->GetTransform().Position();
    EXPECT_NE(mid.y, 2.0f);
    EXPECT_LE(std::abs(mid.y - 2.0f), 0.1f + 1e-5f);  // 0.05 x the magnitude
    ExpectVec({mid.x, 0, mid.z}, {1, 0, 3});

    cue->Shake();  // mid-shake: starts over from the recorded place
    Step(1.0f / 32, 8);
    ExpectVec(leaves->GetTransform().Position(), {1, 2, 3});
}

}  // namespace tweentest
