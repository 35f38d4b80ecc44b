/*
 * Checks EvaluateEase, which maps a progress t between 0 and 1 to an eased value, without any
 * tween or clock. One test pins both ends of the curves, one compares points in between with known
 * numbers, and one varies the overshoot argument of the back curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The walk goes by integer value, so a curve inserted before InOutBounce is covered at once,
    // while one added after it needs a new bound.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, KnownValuesOfThePennerCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // An InOut curve plays its In curve at double speed and half height: InOutQuad at 0.25 is
    // InQuad(0.5) / 2 = 0.125. InOutBack also enlarges the overshoot by 1.525, which gives
    // -0.0996818 and not -0.0438.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        // Back with the standard overshoot 1.70158 (about 10 %).
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first landing
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // Amplitude 1, period 0.3: 2^-5 * sin(0.425 * 2pi / 0.3) + 1.
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        // The library's default curve stands in for unset or unknown values from data.
        {Ease::Unset, 0.5f, 0.75f},
        {static_cast<Ease>(99), 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackOvershootCanBeChosen) {
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // no overshoot: OutCubic
    float peak = 0.0f;
    // The top lies near t = 0.58, so steps of a hundredth come close enough for the tolerance.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.005f);
}
