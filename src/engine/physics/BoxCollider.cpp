/*
 * Turns the box's local size and its object's pose into a world-space shape, and reports setting
 * changes to the base class.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace Engine {
namespace {
Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void BoxCollider::setSize(Vector3 size) {
    size_ = {CheckedNonNegative(size.x, "BoxCollider size"), CheckedNonNegative(size.y, "BoxCollider size"),
             CheckedNonNegative(size.z, "BoxCollider size")};
    ShapeSettingsChanged();
}

// Half extents ignore mirroring: size 2 at scale -3 gives 3.
WorldShape BoxCollider::ComputeShape(const WorldPose& pose) const {
    return WorldShape::Box(pose.TransformPoint(center()), pose.rotation,
                           Vector3::Scale(Abs(pose.scale), size_) * 0.5f);
}

}  // namespace Engine
