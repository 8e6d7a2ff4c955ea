#pragma once

namespace Engine {

/// How hard an agent steers around other agents and walls. Higher levels sample more
/// candidate velocities per frame (see docs/NAVIGATION.md for the sample counts).
enum class ObstacleAvoidanceType {
    None,  ///< No avoidance: the agent heads straight along its path and is only pushed apart on contact.
    LowQuality,
    MedQuality,
    GoodQuality,
    HighQuality,
};

}  // namespace Engine
