// The easing curves at their key points, their overshoots and the symmetries between
// the in, out and in-out forms.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using eng::Ease;
using eng::EaseValue;

// Compares EaseValue with a table of five samples for each curve, then looks at what the samples
// cannot show: where the back curves reach their extremes, how the forms mirror each other, and
// what happens to times out of range. The table's order carries meaning. Linear stands alone at
// index 0, and the rows after it come in threes, as in, out and in-out of one family, which the
// symmetry test relies on when it steps through them.
struct Curve {
    Ease ease;
    std::array<float, 5> at;  // values at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values worked out from the curves' closed forms (back constant 1.70158,
// elastic period 0.3, bounce 7.5625 / 2.75).
const std::vector<Curve> kCurves = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {Ease::OutQuart, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InQuint, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {Ease::OutQuint, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {Ease::InOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {Ease::OutCirc, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {Ease::InOutCirc, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {Ease::InElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {Ease::OutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {Ease::InOutElastic, {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

TEST(Ease, EveryCurveHasItsValuesAtTheQuarterPointsAndEndsExactlyOnZeroAndOne) {
    // The 31 rows match only if InOutBounce has the value 30. A curve appended after it needs its
    // name put here as well as a row in the table.
    ASSERT_EQ(kCurves.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1) << "a curve is missing from the table";
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& [ease, at] : kCurves) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(EaseValue(ease, ts[i]), at[i], 2e-6f) << eng::EaseName(ease) << " at t = " << ts[i];
        }
        // The ends are compared exactly, since the tolerance above would let a curve stop a hair
        // short of 1.
        EXPECT_EQ(EaseValue(ease, 0), 0.0f) << eng::EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f) << eng::EaseName(ease);
    }
}

TEST(Ease, BackCurvesOvershootByTenPercentOnTheRightSide) {
    float inLowest = 1, inLowestAt = 0, outHighest = 0, outHighestAt = 0;
    // Samples lie 0.001 apart, so the extreme is found only to the nearest step, which the
    // tolerances below allow for.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        if (EaseValue(Ease::InBack, t) < inLowest) {
            inLowest = EaseValue(Ease::InBack, t);
            inLowestAt = t;
        }
        if (EaseValue(Ease::OutBack, t) > outHighest) {
            outHighest = EaseValue(Ease::OutBack, t);
            outHighestAt = t;
        }
    }
    // InBack pulls back below the start early on; OutBack shoots past the end late on.
    EXPECT_NEAR(inLowest, -0.1f, 1e-3f);
    // InBack is 2.70158 t^3 - 1.70158 t^2, whose slope is zero at t = 3.40316 / 8.10474, about
    // 0.42, where the value is about -0.1.
    EXPECT_NEAR(inLowestAt, 0.42f, 0.01f);
    EXPECT_NEAR(outHighest, 1.1f, 1e-3f);
    // OutBack(t) is 1 - InBack(1 - t), so its peak lies at 1 - 0.42 = 0.58 with the value 1 + 0.1.
    EXPECT_NEAR(outHighestAt, 0.58f, 0.01f);
}

TEST(Ease, EachInCurveIsItsOutCurveTurnedAboutTheCentreAndInOutJoinsThemAtTheMiddle) {
    // Starts after Linear, which has no in and out forms, and takes one family of three rows a
    // step.
    for (std::size_t i = 1; i < kCurves.size(); i += 3) {
        const Ease in = kCurves[i].ease, out = kCurves[i + 1].ease, inOut = kCurves[i + 2].ease;
        for (int k = 0; k <= 20; ++k) {
            const float t = static_cast<float>(k) / 20;
            // For InQuad at 0.25 this compares 0.0625 with 1 - OutQuad(0.75) = 1 - 0.9375.
            EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-5f) << eng::EaseName(in) << " at " << t;
            // Point symmetry of the in-out form about (0.5, 0.5).
            EXPECT_NEAR(EaseValue(inOut, t), 1 - EaseValue(inOut, 1 - t), 1e-5f) << eng::EaseName(inOut) << " at " << t;
        }
        EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-6f) << eng::EaseName(inOut);
    }
}

TEST(Ease, TimesOutsideZeroToOneAreClampedToTheEnds) {
    for (const auto& curve : kCurves) {
        // Without clamping, InQuad at -0.5 would give 0.25, since squaring loses the sign.
        EXPECT_EQ(EaseValue(curve.ease, -0.5f), 0.0f) << eng::EaseName(curve.ease);
        EXPECT_EQ(EaseValue(curve.ease, 1.5f), 1.0f) << eng::EaseName(curve.ease);
    }
}

}  // namespace
