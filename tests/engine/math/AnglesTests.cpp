#include <gtest/gtest.h>

#include <numbers>

#include "engine/math/Angles.h"

namespace Engine {
namespace {

struct AngleCase {
    float degrees;
    float radians;
};

// Whole turns, right angles and the odd values the level and joystick use; a swapped or
// inverted factor fails every row but the zero.
constexpr AngleCase kCases[] = {
    {0.0f, 0.0f},
    {90.0f, std::numbers::pi_v<float> / 2.0f},
    {-90.0f, -std::numbers::pi_v<float> / 2.0f},
    {180.0f, std::numbers::pi_v<float>},
    {360.0f, 2.0f * std::numbers::pi_v<float>},
    {30.0f, std::numbers::pi_v<float> / 6.0f},
    {57.29578f, 1.0f},
};

TEST(AnglesTest, ConvertBothWaysAtKnownAngles) {
    for (const AngleCase& c : kCases) {
        EXPECT_NEAR(Radians(c.degrees), c.radians, 1e-6f) << c.degrees << " degrees";
        EXPECT_NEAR(Degrees(c.radians), c.degrees, 1e-4f) << c.radians << " radians";
    }
}

}  // namespace
}  // namespace Engine
