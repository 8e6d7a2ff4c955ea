#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/WorldShape.h"

/// Exact closest-point, overlap and ray tests between world shapes. Touching counts as
/// overlapping everywhere, so that a zone edge flush with a wall reports consistently.
namespace Engine::ShapeQueries {

/// How far a capsule reaches into a shape and which way pushes it out.
struct Contact {
    Vector3 normal;      ///< Unit direction from the shape toward the capsule.
    float depth = 0.0f;  ///< Translation along `normal` that separates them (units). [> 0]
    Vector3 point;       ///< The shape's surface point nearest the capsule.
    /// Normal of the shape's own surface there: for a box, of the most upward-facing face
    /// through `point` (so a step's edge belongs to its top); otherwise equal to `normal`.
    Vector3 surfaceNormal;
};

/// Squared distance between segments p1–q1 and p2–q2, with the closest points.
float SegmentSegmentSqDist(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);

/// Squared distance between segment a–b and a box shape, with the closest points
/// (0 when the segment touches or enters the box).
float SegmentBoxSqDist(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSegment, Vector3& onBox);

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b);
bool Overlap(const WorldShape& a, const WorldShape& b);

/// Penetration of the capsule (segment a–b, radius r) into `shape`; false when they are
/// apart or merely touching.
bool CapsuleContact(Vector3 a, Vector3 b, float r, const WorldShape& shape, Contact& out);

/// First hit of the ray origin + t·dir (dir of unit length) with t in [0, maxDist].
/// A ray that starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, Vector3 origin, Vector3 dir, float maxDist, float& distance,
             Vector3& normal);

}  // namespace Engine::ShapeQueries
