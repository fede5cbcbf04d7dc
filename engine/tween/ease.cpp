/*
 * Turns tween progress from 0 to 1 into eased progress along a named curve, and gives each curve's
 * name as text. EaseValue clamps the input and settles the two ends itself, then passes what lies
 * strictly between to Evaluate, which picks the formula and works in double until the result is
 * narrowed to float. Nothing here keeps state, so calls may come in any order. The names come from
 * a second switch over the same enum, so a new curve needs a case in both.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double kPi = std::numbers::pi;
// The back overshoot constant: it makes the curve dip (or peak) exactly 10% past its end.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;  // the same 10% for each half of the in-out curve
constexpr double kElastic = 2 * kPi / 3;      // a 0.3 period over the whole curve
constexpr double kElasticInOut = 2 * kPi / 4.5;

// Pieces of one parabola that meet at height 1. Since n is d squared, the first reaches 1 at t =
// 1/d. Each later arc is shifted to its own lowest point and lifted to fit: the second extends
// 0.5/d to either side, where n * t * t is 0.25, and 0.25 + 0.75 = 1. Changing n, d or a lift
// alone makes the curve jump.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    // The last arc ends at t = 1, which is 0.125/d past its lowest point: 0.015625 + 0.984375 = 1.
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// x^n by multiplication: std::pow made up half the cost of advancing a tween.
double Pow(double x, int n) {
    // Starting from 1 makes n = 0 give 1; a negative n would also give 1, so exponents must not be
    // negative.
    double out = 1;
    for (int i = 0; i < n; ++i) out *= x;
    return out;
}

// In, out and in-out of t^p.
double InPower(double t, int p) { return Pow(t, p); }
// The in curve turned half a turn: run backwards from the end and subtracted from 1.
double OutPower(double t, int p) { return 1 - Pow(1 - t, p); }
// Both halves give 0.5 at t = 0.5, so the curve has no step there. For p = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOutPower(double t, int p) { return t < 0.5 ? Pow(2, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2; }

// For 0 < t < 1 only; EaseValue handles the ends.
double Evaluate(Ease ease, double t) {
    using E = Ease;
    switch (ease) {
        case E::Linear: return t;
        case E::InQuad: return InPower(t, 2);
        case E::OutQuad: return OutPower(t, 2);
        case E::InOutQuad: return InOutPower(t, 2);
        case E::InCubic: return InPower(t, 3);
        case E::OutCubic: return OutPower(t, 3);
        case E::InOutCubic: return InOutPower(t, 3);
        case E::InQuart: return InPower(t, 4);
        case E::OutQuart: return OutPower(t, 4);
        case E::InOutQuart: return InOutPower(t, 4);
        case E::InQuint: return InPower(t, 5);
        case E::OutQuint: return OutPower(t, 5);
        case E::InOutQuint: return InOutPower(t, 5);
        case E::InSine: return 1 - std::cos(t * kPi / 2);
        case E::OutSine: return std::sin(t * kPi / 2);
        case E::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The exponential and elastic curves only approach their ends; EaseValue pins them.
        case E::InExpo: return std::exp2(10 * t - 10);
        // At t = 1 this would still be 2^-10, about 0.001, short of the end.
        case E::OutExpo: return 1 - std::exp2(-10 * t);
        case E::InOutExpo:
            return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        // The root needs t within [0, 1]; beyond that its argument is negative and the result NaN.
        case E::InCirc: return 1 - std::sqrt(1 - t * t);
        case E::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case E::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case E::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // InBack mirrored, so the dip to -0.1 near t = 0.42 becomes a peak of 1.1 near t = 0.58.
        case E::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
        case E::InOutBack:
            return t < 0.5 ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case E::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case E::OutElastic:
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case E::InOutElastic:
            // At t = 0.5 the sine's argument is -1.125 * kElasticInOut, a quarter turn back, so
            // the sine is -1 and both branches give 0.5.
            return t < 0.5 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case E::InBounce: return 1 - OutBounce(1 - t);
        case E::OutBounce: return OutBounce(t);
        // Each half runs a whole bounce at double speed and half height: t = 0.25 uses
        // OutBounce(0.5) = 0.765625 and gives about 0.117.
        case E::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by an enum value without a case above, which then moves linearly.
    return t;
}

}  // namespace

// Only the input is limited, so back and elastic curves can still return values below 0 or above 1
// on the way.
float EaseValue(Ease ease, float t) {
    const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    // Pinned so that every curve lands exactly on its ends despite rounding (OutBack's
    // polynomial gives 2e-16 at 0): a finished tween sits exactly on its target.
    if (clamped <= 0) return 0;
    if (clamped >= 1) return 1;
    return static_cast<float>(Evaluate(ease, clamped));
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    using E = Ease;
    switch (ease) {
        case E::Linear: return "Linear";
        case E::InQuad: return "InQuad";
        case E::OutQuad: return "OutQuad";
        case E::InOutQuad: return "InOutQuad";
        case E::InCubic: return "InCubic";
        case E::OutCubic: return "OutCubic";
        case E::InOutCubic: return "InOutCubic";
        case E::InQuart: return "InQuart";
        case E::OutQuart: return "OutQuart";
        case E::InOutQuart: return "InOutQuart";
        case E::InQuint: return "InQuint";
        case E::OutQuint: return "OutQuint";
        case E::InOutQuint: return "InOutQuint";
        case E::InSine: return "InSine";
        case E::OutSine: return "OutSine";
        case E::InOutSine: return "InOutSine";
        case E::InExpo: return "InExpo";
        case E::OutExpo: return "OutExpo";
        case E::InOutExpo: return "InOutExpo";
        case E::InCirc: return "InCirc";
        case E::OutCirc: return "OutCirc";
        case E::InOutCirc: return "InOutCirc";
        case E::InBack: return "InBack";
        case E::OutBack: return "OutBack";
        case E::InOutBack: return "InOutBack";
        case E::InElastic: return "InElastic";
        case E::OutElastic: return "OutElastic";
        case E::InOutElastic: return "InOutElastic";
        case E::InBounce: return "InBounce";
        case E::OutBounce: return "OutBounce";
        case E::InOutBounce: return "InOutBounce";
    }
    return "?";
}

}  // namespace eng
