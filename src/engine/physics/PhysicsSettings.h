#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// Values of one physics world, fixed when it is made (gravity can change later).
struct PhysicsSettings {
    /// The acceleration game code applies to falling characters (units/s²).
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Edge of a broad-phase cell (units). [> 0] About the size of a room: zones and
    /// characters then touch one to eight cells, and a query visits few neighbours.
    float cellSize = 4.0f;
    /// Colliders spanning more cells than this are tested against everything instead
    /// of being entered in every cell (a ground plane). [>= 1]
    int maxCellsPerEntry = 512;
};

}  // namespace Engine
