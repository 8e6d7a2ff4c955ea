#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Halcyra::Level {

/// Builds the first-time tutorial of `level.tutorial` (nothing without the section), after
/// the rooms, the guests and the offices, whose counter, storey volumes, room zones and drop
/// zone it listens to:
///  - "FTUE", the `FTUEManager`, holding every guidance object, each inactive until the
///    sequence shows it and on its storey's layer: "Arrows/<name> Arrow" (bouncing, tip down
///    on what it points at), "Labels/First Floor Text" and "Second Floor Text" (painted on
///    the floor), "Gray Shaders" (inactive, the overlays under it active: "First Floor",
///    "Second Floor", "First Floor Front Stair", "Build Floor"), the active "Second Floor
///    Obstacle" (solid), "Cameras/Build Floor Cam", "Manager Cam" and "Elevator Cam" (above
///    every camera but the floor cut-scene's, with short blends in and out), and "Build
///    Floor" (its "Trigger" with the `AddFloorFTUE` and the "Site": patch and sign);
///  - "Storey 0/Lobby/Luggage Cart", the cart the sequence pulses;
///  - "FTUE Build UI" under `uiSystems`, with the first storey's build panel "Panel";
///  - on every utility candidate its `UtilityFTUE` with "Collect Hint" over the source and
///    "Drop Hint" over the first process station.
void BuildTutorial(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                   Engine::GameObject& uiSystems);

}  // namespace Halcyra::Level
