#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace Engine::TweenTesting {

/// A world stepping exactly 0.1 s per frame, so that expected values follow by hand.
class TweenTest : public ::testing::Test {
protected:
    World world{std::make_unique<FixedStepClock>(0.1)};

    Transform* Make(const char* name = "thing", Vector3 at = {}, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->setLocalPosition(at);
        return t;
    }
    /// Frames of 0.1 s.
    void Frames(int n) { world.RunFrames(n); }
    TweenManager& manager() { return TweenManager::Of(world); }
};

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

/// Same rotation (either sign of the quaternion) within `degrees`. Float quaternions
/// resolve angles to about 0.05 degrees, hence the default.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 0.1f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace Engine::TweenTesting
