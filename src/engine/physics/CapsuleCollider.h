#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule: a cylinder with hemispherical ends along one local axis.
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    /// Radius of the cylinder and the caps (units), scaled by the larger of the two other
    /// axes' scale. [>= 0]
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Total length including both caps (units), scaled along the axis. A height below
    /// twice the radius makes a sphere. [>= 0]
    float height() const { return height_; }
    void setHeight(float height);
    /// The local axis the capsule lies along.
    Direction direction() const { return direction_; }
    void setDirection(Direction d) {
        direction_ = d;
        ShapeSettingsChanged();
    }

    WorldShape ComputeShape(const WorldPose& pose) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace Engine
