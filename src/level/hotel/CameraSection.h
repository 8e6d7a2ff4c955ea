#pragma once

#include "engine/math/Vector3.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// The camera rig that follows the porter.
struct LevelCamera {
    Engine::Vector3 followOffset{0, 14, -10};  ///< From the porter to the camera (world units).
    Engine::Vector3 lookAtOffset{0, 1, 0};     ///< From the porter to the aimed point (world units).
    float fieldOfView = 60.0f;                 ///< Vertical field of view (degrees). (0, 180)
};

/// Reads "camera" into `level.camera`.
void ReadCameraSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
