/*
 * Checks easing curves through EvaluateEase: exact end points and clamping, known values, the
 * mirror relations within a family, and the range a curve may reach. Loops turn an index below
 * kEaseCount into an Ease by way of At, so an ease counted there is picked up without a new table
 * row. This makes the order of the enum matter, because the symmetry and range tests choose curves
 * by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

Ease At(int i) {
    return static_cast<Ease>(i);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE("ease " + std::to_string(i));
        EXPECT_EQ(EvaluateEase(At(i), 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(At(i), 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, never extrapolated.
        EXPECT_EQ(EvaluateEase(At(i), -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(At(i), 1.5f), 1.0f);
    }
}

TEST(EaseTest, MidpointsMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Each expected value can be worked by hand. InOutQuint at 0.75 is in the second half: 1 − 16
    // · (1 − 0.75)⁵ = 1 − 0.015625 = 0.984375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

// Out is In played backwards and InOut is point-symmetric about (0.5, 0.5): a swapped or
// mistyped curve breaks one of these for some t.
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
    // Steps by three because the enum lists In, Out, InOut for each family from InSine onwards. An
    // ease inserted out of that pattern would pair the wrong curves.
    for (int family = static_cast<int>(Ease::InSine); family < kEaseCount; family += 3) {
        const Ease in = At(family), out = At(family + 1), inOut = At(family + 2);
        for (int s = 1; s < 20; ++s) {
            const float t = static_cast<float>(s) / 20.0f;
            SCOPED_TRACE("family " + std::to_string(family) + " t " + std::to_string(t));
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f);
            EXPECT_NEAR(EvaluateEase(inOut, t), 1.0f - EvaluateEase(inOut, 1.0f - t), 1e-5f);
        }
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    struct Range {
        // The limits start inverted, so the first sample replaces both.
        float min = 1e9f;
        float max = -1e9f;
    };
    auto sample = [](Ease e) {
        Range r;
        for (int s = 0; s <= 1000; ++s) {
            const float v = EvaluateEase(e, static_cast<float>(s) / 1000.0f);
            r.min = std::min(r.min, v);
            r.max = std::max(r.max, v);
        }
        return r;
    };
    // The classic 1.70158 overshoot peaks at about 10 %.
    EXPECT_NEAR(sample(Ease::OutBack).max, 1.0998f, 1e-3f);
    // InBack is OutBack mirrored, so its dip is 1 − 1.0998 = −0.0998.
    EXPECT_NEAR(sample(Ease::InBack).min, -0.0998f, 1e-3f);
    EXPECT_GT(sample(Ease::OutElastic).max, 1.2f);
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = At(i);
        // Relies on the Back and Elastic eases being neighbours in the enum; another ease placed
        // between them would be skipped silently.
        if (e >= Ease::InBack && e <= Ease::InOutElastic) continue;
        SCOPED_TRACE("ease " + std::to_string(i));
        const Range r = sample(e);
        EXPECT_GE(r.min, 0.0f);
        EXPECT_LE(r.max, 1.0f);
    }
}

}  // namespace
}  // namespace Engine
