#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  ///< Unit length.

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
