#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"

namespace Engine {

/// Queries on the current world's navigation surface (main thread only).
class NavMesh {
public:
    /// Area mask that accepts every area.
    static constexpr int AllAreas = -1;

    /// Finds the surface point nearest `point` (straight-line distance) among polygons whose
    /// area bit is in `areaMask`. Succeeds when that point is at most `maxDistance` away;
    /// `hit` is cleared first and filled on success. False when there is no surface, no
    /// world, or `maxDistance` is negative or not finite.
    static bool SamplePosition(Vector3 point, float maxDistance, int areaMask, NavMeshHit& hit);
};

}  // namespace Engine
