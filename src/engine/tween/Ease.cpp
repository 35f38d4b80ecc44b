/*
 * Computes a curved progress from a linear one with a single switch and no stored state, so equal
 * arguments give equal results. Small helpers supply the shapes that several cases share: power
 * curves, the bounce, and the amplitude and phase of the elastic sine. A NaN parameter selects the
 * standard value; Back reads the first parameter as overshoot, Elastic reads it as amplitude
 * together with the period, and the other curves ignore both.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;
constexpr float StandardOvershoot = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs; 7.5625 = 2.75^2 makes the first arc reach 1 at t = 1/2.75.
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        // Moves t to the middle of this arc so the parabola has its low point there. For t = 0.5
        // the shifted t is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    // The last arc lands on the end value: t = 1 shifts to about 0.04545, and 0.015625 + 0.984375
    // = 1.
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Phase shift s and amplitude a of the elastic sine for a requested amplitude.
void ElasticShape(float requested, float period, float& a, float& s) {
    // NaN needs its own test because NaN < 1 is false. The lower bound also keeps 1 / a within the
    // domain of asin below.
    if (std::isnan(requested) || requested < 1.0f) {
        a = 1.0f;
        s = period / 4.0f;
    } else {
        a = requested;
        // Chosen so that a * sin(-s * TwoPi / period) is -1, which makes OutElastic's formula
        // start at -1 + 1 = 0 for a larger amplitude too.
        s = period / TwoPi * std::asin(1.0f / a);
    }
}

// Plain multiplication keeps the sign of a negative base when n is odd, which OutCubic and
// OutQuint rely on with t - 1.
float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InOutPow(float t, int n) {
    // The factor makes both halves meet at 0.5: for n = 3 and t = 0.5 the first half tends to 4 *
    // 0.125 = 0.5 and the second gives 1 - 1 * 0.5 = 0.5.
    if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float param, float period) {
    // Used by the Back curves only. Elastic passes the raw param on, so that NaN there means
    // amplitude 1 and not this overshoot.
    const float s = std::isnan(param) ? StandardOvershoot : param;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f + Pow(t - 1.0f, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return Pow(t, 4);
        // An even power of t - 1 is positive, so it is subtracted here, while the odd powers of
        // OutCubic and OutQuint are added.
        case Ease::OutQuart: return 1.0f - Pow(t - 1.0f, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1.0f + Pow(t - 1.0f, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // Penner's exponential curves never reach their ends exactly; pin them.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        // fmax keeps rounding, or a t slightly past 1, from handing sqrt a negative number and
        // returning NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
        case Ease::InElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float p = std::isnan(period) ? 0.3f : period, a, sh;
            ElasticShape(param, p, a, sh);
            t -= 1.0f;
            return -(a * std::exp2(10.0f * t) * std::sin((t - sh) * TwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float p = std::isnan(period) ? 0.3f : period, a, sh;
            ElasticShape(param, p, a, sh);
            return a * std::exp2(-10.0f * t) * std::sin((t - sh) * TwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float p = std::isnan(period) ? 0.45f : period, a, sh;
            ElasticShape(param, p, a, sh);
            // Maps t to [-1, 1] so each half is a half-height elastic curve; both formulas give
            // 0.5 at the middle.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * a * std::exp2(10.0f * t) * std::sin((t - sh) * TwoPi / p);
            return 0.5f * a * std::exp2(-10.0f * t) * std::sin((t - sh) * TwoPi / p) + 1.0f;
        }
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;  // Penner's factor keeps the overshoot of each half at about 10 %
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((k + 1.0f) * t - k));
            t -= 2.0f;
            return 0.5f * (t * t * ((k + 1.0f) * t + k) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached by numbers the enumeration does not name, since the switch has no default case.
    return -t * (t - 2.0f);
}

}  // namespace engine
