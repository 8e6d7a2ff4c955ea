/*
 * Builds the world-space sphere from the local centre and radius under a pose.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void SphereCollider::setRadius(float radius) {
    radius_ = CheckedNonNegative(radius, "SphereCollider radius");
    ShapeSettingsChanged();
}

WorldShape SphereCollider::ComputeShape(const WorldPose& pose) const {
    const Vector3 s = Abs(pose.scale);
    // Magnitudes are compared, so mirrored axes count: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    return WorldShape::Sphere(pose.TransformPoint(center()), radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace Engine
