/*
 * Stores a box as its lowest and highest corners, so overlap, containment and union reduce to
 * comparisons on each axis. No operation checks or restores the corner order, so callers must
 * supply corners and extents that keep min at or below max.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

/// An axis-aligned box in world space (units), given by its two corners.
struct Aabb {
    Vector3 min;  ///< Lowest corner. [each component <= max's]
    Vector3 max;  ///< Highest corner.

    static Aabb Around(Vector3 center, Vector3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }

    // Bounds are inclusive: boxes that merely share a face, edge or corner overlap.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // A negative margin shrinks the box and can invert it: 0 to 2 with margin -1.5 becomes 1.5 to
    // 0.5.
    Aabb Expanded(float margin) const {
        return {min - Vector3(margin, margin, margin), max + Vector3(margin, margin, margin)};
    }
    Aabb Union(const Aabb& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
    }
    bool IsFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
};

}  // namespace Engine
