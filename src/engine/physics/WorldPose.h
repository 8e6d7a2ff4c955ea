#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

/// A world pose composed from a transform chain: position, rotation and per-axis scale.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};

    /// The pose of `t`, equal to its position(), rotation() and lossyScale() but composed in
    /// one walk of the parent chain (those each walk it again per level).
    static WorldPose Of(const Transform& t);

    /// A point given in the object's local space, in world space.
    Vector3 TransformPoint(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

}  // namespace Engine
