/*
 * Turns radius, height and direction into a world-space capsule, given by the two end points of
 * its inner segment and a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void CapsuleCollider::setRadius(float radius) {
    radius_ = CheckedNonNegative(radius, "CapsuleCollider radius");
    ShapeSettingsChanged();
}
void CapsuleCollider::setHeight(float height) {
    height_ = CheckedNonNegative(height, "CapsuleCollider height");
    ShapeSettingsChanged();
}

WorldShape CapsuleCollider::ComputeShape(const WorldPose& pose) const {
    const Vector3 s = Abs(pose.scale);
    Vector3 axis;
    float along, across;
    switch (direction_) {
        case Direction::X:
            axis = Vector3::Right();
            along = s.x;
            // The larger cross scale wins, which keeps the section round under uneven scaling.
            across = std::max(s.y, s.z);
            break;
        case Direction::Z:
            axis = Vector3::Forward();
            along = s.z;
            across = std::max(s.x, s.y);
            break;
        default:
            axis = Vector3::Up();
            along = s.y;
            across = std::max(s.x, s.z);
            break;
    }
    const float r = radius_ * across;
    // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment of 0.5.
    // Height 1 with radius 1 would give -0.5, so it is clamped to 0 and the capsule becomes a
    // sphere.
    const float halfSegment = std::max(0.0f, height_ * along * 0.5f - r);
    const Vector3 c = pose.TransformPoint(center());
    const Vector3 w = pose.rotation * axis * halfSegment;
    return WorldShape::Capsule(c - w, c + w, r);
}

}  // namespace Engine
