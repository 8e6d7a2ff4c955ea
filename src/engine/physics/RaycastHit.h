#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

/// The first collider a ray met. `collider` is valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;          ///< Where the ray met the surface (world units).
    Vector3 normal;         ///< Surface normal there (unit length).
    float distance = 0.0f;  ///< From the ray's origin to `point` (units). [>= 0]
};

}  // namespace Engine
