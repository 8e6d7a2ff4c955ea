#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box, oriented by its object's world rotation (ramps and stairs may be rotated boxes).
class BoxCollider final : public Collider {
public:
    /// Edge lengths in the object's local space (units), scaled by its lossy scale. [>= 0]
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);

    WorldShape ComputeShape(const WorldPose& pose) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace Engine
