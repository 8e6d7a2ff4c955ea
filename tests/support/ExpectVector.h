#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace Testing {

/// Each component of `actual` within `tolerance` of `expected`, failing per component so the
/// message names the one that is off.
inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Testing
