#pragma once

#include "engine/math/Vector3.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// The camera rig that follows the porter.
struct LevelCamera {
    Engine::Vector3 followOffset{0, 14, -10};  ///< From the followed point to the camera (world units).
    Engine::Vector3 lookAtOffset{0, 1, 0};     ///< From the followed point to the aimed point (world units).
    float fieldOfView = 60.0f;                 ///< Vertical field of view (degrees). (0, 180)
    /// The followed point's sideways (x) and depth (z) range (world units, min <= max): the
    /// camera stops at the storey's sides instead of showing the street beside it.
    float followMinX = -1e6f, followMaxX = 1e6f;
    float followMinZ = -1e6f, followMaxZ = 1e6f;
    /// Time the followed point takes to close most of the way to the porter (s; 0 follows
    /// rigidly). It keeps the porter's steps and turns from shaking the view. [0, 2]
    float followDamping = 0.0f;
};

/// Reads "camera" into `level.camera`.
void ReadCameraSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
