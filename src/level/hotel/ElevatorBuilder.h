#pragma once

#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the elevators of `level` into the scene being built, after the hotel structure
/// (it completes each storey's "Elevator" stop that the structure laid out):
///  - on "Storey N/Elevator" the `Elevator` (disabled until unlocked) with its doors, volumes,
///    camera target and cabin floor point; on "Triggers/Door Trigger" the
///    `ElevatorDoorTrigger`, on "Triggers/Reset Trigger" the `ElevatorResetTrigger`, on
///    "Cabin Trigger" the `ElevatorContactCountTrigger`;
///  - "ElevatorManager" (the shared "ElevatorFloor" as its cabin floor), the elevator camera
///    "CM vcam Elevator" and the ride's "ScreenFader".
/// Nothing is built when the level has no elevators section.
void BuildElevators(Engine::World& world, const LevelFile& level);
/// The same from the installed level file (HotelLevel::Current).
void BuildElevators(Engine::World& world);

}  // namespace Halcyra::Level
