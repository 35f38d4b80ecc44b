#pragma once
// A scene, a current tween manager and a clock to step them in exact binary fractions.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

using namespace engine;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { tweens.MakeCurrent(); }

    // Advances the default group in `steps` frames of `dt` seconds.
    void Step(float dt, int steps = 1) {
        for (int i = 0; i < steps; ++i) tweens.Update(dt, dt);
    }
    GameObject* Make(const char* name = "o") { return scene.Create(name); }

    Scene scene;
    TweenManager tweens;
};

inline void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tweentest
