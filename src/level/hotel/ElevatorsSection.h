#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelObject;
class LevelValue;
struct LevelFile;

/// One elevator stop: the cabin, its doors and volumes, in the storey's frame.
struct LevelElevator {
    Engine::Vector3 position;   ///< The stop object: the middle of the door opening at floor level (units).
    float yaw = 0.0f;           ///< Facing of the stop (degrees; the doors open towards it). [-360, 360]
    Engine::Vector3 leftDoor;   ///< Closed left door leaf, local to the stop (units).
    Engine::Vector3 rightDoor;  ///< Closed right door leaf, local to the stop (units).
    Engine::Vector3 doorSize;   ///< One door leaf (units). [> 0 each]
    LevelBox doorTrigger;       ///< In front of the doors, local to the stop.
    LevelBox cabinTrigger;      ///< Inside the cabin, local to the stop.
    LevelBox resetTrigger;      ///< Passed on the way out, local to the stop.
    Engine::Vector3 cameraTarget;      ///< What the elevator camera frames, local to the stop (units).
    Engine::Vector3 cabinFloor;        ///< Where a ride arrives, local to the stop (units).
    std::vector<LevelBox> shaftWalls;  ///< Shaft walls, local to the stop.
};

/// The ad-gated zone in front of one elevator stop, in the stop's frame: the porter stands in
/// it for `requiredTime`, then a video opens the stop.
struct LevelElevatorZone {
    Engine::Vector3 position{0, 0, -1.2f};  ///< Centre of the patch on the floor (units).
    float width = 2.2f;                     ///< Patch extent along the stop's x (units). > 0
    float depth = 2.2f;                     ///< Patch extent along the stop's z (units). > 0
    float requiredTime = 2.0f;              ///< Dwell before the video is asked for (s). [>= 0]
    bool shouldSave = true;                 ///< Whether the opened state is saved.
    std::vector<LevelPoint> exitPoints;     ///< Where the porter is put when the video starts. [>= 1]
};

/// One storey's elevator stop beyond its structure (which `LevelStorey::elevator` lays out).
struct LevelElevatorStop {
    LevelElevatorZone zone;
};

/// The elevators: the ride's fade, the camera that frames a cabin, and every storey's stop.
struct LevelElevators {
    float fadeTime = 2.0f;                            ///< Each half of the ride's fade (s). [0, 10]
    Engine::Color fadeColor{0.07f, 0.09f, 0.18f, 1};  ///< The fade's colour.
    Engine::Vector3 cameraFollowOffset{0, 6, -7};     ///< From the cabin's camera target (world units).
    Engine::Vector3 cameraLookAtOffset{0, 0, 0};      ///< From the target to the aimed point (world units).
    float cameraFieldOfView = 50.0f;                  ///< (degrees) (0, 180)
    float cameraBlendIn = 0.6f;                       ///< Blend to the elevator camera (s). [0, 10]
    std::vector<LevelElevatorStop> stops;             ///< Index = storey. [exactly kStoreyCount]
};

/// Reads a storey's `elevator` object: the stop's structure on that storey.
LevelElevator ReadElevator(LevelObject& elevator);
/// Reads "cabinFloor" into `level.cabinFloor`.
void ReadCabinFloorSection(const LevelValue& section, LevelFile& level);
/// Reads "elevators" into `level.elevators`.
void ReadElevatorsSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
