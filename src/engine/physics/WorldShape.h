#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"

namespace Engine {

/// A collider's volume in world space, as the physics step and the mover test it.
/// Two kinds cover every collider: an oriented box, and a swept sphere (all points within
/// `radius` of the segment p0–p1), which is a sphere when p0 == p1 and a capsule otherwise.
struct WorldShape {
    enum class Kind { Box, SweptSphere };

    Kind kind = Kind::SweptSphere;
    // Box
    Vector3 center;       ///< Box centre (units).
    Quaternion rotation;  ///< Box orientation.
    Vector3 halfExtents;  ///< Half size along the box's own axes (units). [>= 0]
    // Swept sphere
    Vector3 p0, p1;       ///< Segment ends (units); equal for a sphere.
    float radius = 0.0f;  ///< (units) [>= 0]

    static WorldShape Box(Vector3 c, Quaternion q, Vector3 half) {
        WorldShape s;
        s.kind = Kind::Box;
        s.center = c;
        s.rotation = q;
        s.halfExtents = half;
        return s;
    }
    static WorldShape Capsule(Vector3 a, Vector3 b, float r) {
        WorldShape s;
        s.kind = Kind::SweptSphere;
        s.p0 = a;
        s.p1 = b;
        s.radius = r;
        s.center = (a + b) * 0.5f;
        return s;
    }
    static WorldShape Sphere(Vector3 c, float r) { return Capsule(c, c, r); }

    Aabb Bounds() const;
    /// Exact equality of every field that matters for the kind; used to notice movement.
    bool SameAs(const WorldShape& o) const;
};

}  // namespace Engine
