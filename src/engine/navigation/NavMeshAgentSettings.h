#pragma once

#include "engine/navigation/ObstacleAvoidanceType.h"

namespace Engine {

/// Values a level designer sets on an agent. The defaults are the usual engine defaults for
/// a walking character.
struct NavMeshAgentSettings {
    float speed = 3.5f;             ///< Top walking speed (units/s). [>= 0]
    float angularSpeed = 120.0f;    ///< Top turning speed when `updateRotation` (degrees/s). [>= 0]
    float acceleration = 8.0f;      ///< Top change of velocity (units/s²). [>= 0]
    float stoppingDistance = 0.0f;  ///< Brakes to stand this far from the destination (units). [>= 0]
    float radius = 0.5f;            ///< Body radius for avoidance and contact (units). [> 0]
    float height = 2.0f;  ///< Body height; agents on storeys further apart ignore each other (units). [> 0]
    /// A destination farther than this from the surface is refused; a nearer one is snapped
    /// to the nearest surface point (units). [>= 0]
    float destinationSnapDistance = 2.5f;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
    bool updatePosition = true;  ///< The agent moves its transform.
    bool updateRotation = true;  ///< The agent turns its transform (yaw only) towards its velocity.
};

}  // namespace Engine
