#pragma once

#include <limits>

#include "engine/math/Vector3.h"

namespace Engine {

/// Outcome of a nearest-surface query. When nothing was found, `hit` is false and the
/// position and distance are infinite, so that a caller that forgets the flag does not
/// silently walk to the origin.
struct NavMeshHit {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vector3 position{kInfinity, kInfinity, kInfinity};  ///< Nearest surface point (world units).
    Vector3 normal{};            ///< Up-facing normal of the surface polygon there (unit length).
    float distance = kInfinity;  ///< From the query point to `position` (units). [>= 0]
    int mask = 0;                ///< Area bit of the polygon hit (1 << area), 0 when none.
    bool hit = false;            ///< True when a surface point lies within the query radius.

    void Clear() { *this = NavMeshHit{}; }
};

}  // namespace Engine
