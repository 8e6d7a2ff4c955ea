#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

TEST(AnimationCurveTest, InterpolatesStraightBetweenKeysAndClampsOutside) {
    const AnimationCurve tent{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}};  // given out of order
    struct Case {
        float time;
        float value;
    };
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f},
                          {0.75f, 0.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tent.Evaluate(c.time), c.value) << "at " << c.time;

    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
    EXPECT_EQ((AnimationCurve{{2.0f, 7.0f}}.Evaluate(-5.0f)), 7.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesEqualTimes) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 20.0f), 1);
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 10.0f);
    EXPECT_EQ(c.startTime(), 0.0f);
    EXPECT_EQ(c.endTime(), 1.0f);
}

// The splash icon: a material value animated from 1 to 3, shaped by a drawn curve whose
// time axis need not be 0 … 1.
TEST(AnimationCurveTest, ShapesATweenOverTheCurvesTimeRange) {
    World world{std::make_unique<FixedStepClock>(0.1)};
    for (const AnimationCurve& shape : {AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}},
                                        AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}}}) {
        float progression = 1.0f;
        Tweens::To([&] { return progression; }, [&](float v) { progression = v; }, 3.0f, 1.0f).SetEase(shape);
        world.RunFrames(2);
        EXPECT_NEAR(progression, 1.8f, 1e-4f);  // curve 0.4 of the way up
        world.RunFrames(3);
        EXPECT_NEAR(progression, 3.0f, 1e-4f);  // plateau from half time on
        world.RunFrames(5);
        EXPECT_EQ(progression, 3.0f);
    }
}

}  // namespace
}  // namespace Engine
