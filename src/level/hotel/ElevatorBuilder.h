#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the elevators of `level` into the scene being built, after the hotel structure:
///  - on every storey of `hotel` its stop "Elevator" (door leaves "Left Door" and "Right
///    Door", "Triggers" with "Door Trigger" and "Reset Trigger", inactive until unlocked,
///    "Cabin Trigger", "Camera Target", "Cabin Floor Point", the "Shaft" walls), known to each
///    of the storey's floors, and the shared "ElevatorFloor" at the lobby's stop; these stand
///    whether or not the level has an elevators section;
///  - with the section: on each stop the `Elevator` (disabled until unlocked) with its ad
///    zone, the `ElevatorDoorTrigger`, `ElevatorResetTrigger` and
///    `ElevatorContactCountTrigger` on its volumes; "ElevatorManager" (the shared
///    "ElevatorFloor" as its cabin floor), the elevator camera "CM vcam Elevator" and the
///    ride's "ScreenFader".
void BuildElevators(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

/// Only the stops and the shared "ElevatorFloor", as a building without working elevators
/// has them (what BuildElevators builds without the elevators section).
void BuildElevatorStops(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

}  // namespace Halcyra::Level
