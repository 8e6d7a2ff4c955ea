#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere; a non-uniform scale scales it by its largest axis, so it stays a sphere.
class SphereCollider final : public Collider {
public:
    /// Radius in the object's local space (units). [>= 0]
    float radius() const { return radius_; }
    void setRadius(float radius);

    WorldShape ComputeShape(const WorldPose& pose) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
