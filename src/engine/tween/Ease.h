#pragma once
// Easing curves for tweens: Robert Penner's equations, mapping progress t in [0, 1] to an
// eased progress (0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between).
// The numeric values are the ones configuration records store, so they never change.
#include <cstdint>
#include <limits>

namespace engine {

enum class Ease : std::int32_t {
    Unset = 0,  // the tween library's default curve (OutQuad unless the manager says otherwise)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// A value the enumeration names (data may hold any number).
constexpr bool IsDefined(Ease e) { return e >= Ease::Unset && e <= Ease::InOutBounce; }

// Marks "use the standard value" for the optional curve parameters below.
inline constexpr float EaseDefaultParam = std::numeric_limits<float>::quiet_NaN();

// Eased progress at t (not clamped: callers pass t in [0, 1]).
// overshootOrAmplitude: Back's overshoot (standard 1.70158) or Elastic's amplitude (standard
// 1, values below 1 count as 1). period: Elastic's period (standard 0.3, 0.45 for InOut).
// Unset and values outside the enumeration evaluate as OutQuad, the library's default curve.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = EaseDefaultParam,
                   float period = EaseDefaultParam);

}  // namespace engine
