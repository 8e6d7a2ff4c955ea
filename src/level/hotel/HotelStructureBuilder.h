#pragma once

#include <string>

#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Name of storey N's candidate floor of `type` under "Storey N" (storeys 2 … 25): "Floor ROOMS" …
std::string CandidateName(GamePlay::FloorSystem::FloorType type);

/// Under a rooms candidate ("Storey N/Floor ROOMS/Rooms"): the group the room builder fills
/// from the room description, so that its rooms open and grow with the storey.
inline constexpr const char* kRoomsGroup = "Rooms";

/// The main camera's culling mask while the porter is on `storey`: the shared layers 0 to 5,
/// the storey itself and the one below it (on storey 0 that is layer 5, which is shared).
unsigned int StoreyCullingMask(int storey);

/// Builds the static hotel from `level` into the scene being built in `world`:
///  - per storey N a root "Storey N" on layer N + 6 (every descendant too) with its slab,
///    outer, inner and invisible walls ("Walls/Outer", "Walls/Inner", "Walls/Invisible": solid,
///    not drawn), the stair ("Stair" with "Lower Stair" and "Upper Stair": steps,
///    carpet, rail; the lower half also the landing; a divider; an inactive "Stair Blocker"),
///    the elevator stop ("Elevator": door leaves, "Triggers" inactive until unlocked, cabin
///    volume, camera target, cabin floor point, shaft walls), the "Floor Trigger" volume, the
///    nine "Path Points" and the "Floor Number" spot; storey 0 also "Lobby" and "PlayerSpawn";
///  - the stair's "Stair Way" (inactive until the storey above opens): the walkway over both
///    flights and the landing, the StairTriggers that show and hide the flights and the two
///    LayerCheckers; the halves carry their StairFader, "Stair" its Stair;
///  - on storeys 0 and 1 the root's Floor (RoomFloor or UtilityFloor) with its "Floor
///    Trigger"; on storeys 2 … 25 one closed candidate per listed kind, "Floor TYPE", each
///    with its Floor, its own "Floor Trigger" and the kind's structure from the level file
///    ("Furniture", "Figures", "Station Sites" or "Rooms", doors); opening a candidate opens
///    the shell with it;
///  - storeys 0 and 1 active, 2 to 25 inactive;
///  - the "FloorManager", the shared "Facade" (its renderer off, raised by its
///    FacadeHeightController) and "ElevatorFloor", the "NavMeshSurface", and "Surroundings"
///    (the ground and street around the hotel, only drawn) on layer 0;
///  - the camera rig: the main camera (made if the scene has none) shows storey 0's layers,
///    (the stairs' LayerCheckers switch them) and follows the porter through the
///    "CM vcam Main" virtual camera.
/// Every piece keeps scale 1 on its own transform (its model is a child), so that stair
/// fades and floor openings can scale pieces from 0 or 0.1 to 1.
/// Colliders, renderers and navigation sources are added when those modules are built in.
void BuildHotelStructure(Engine::World& world, const LevelFile& level);
/// The same from the installed level file (HotelLevel::Current).
void BuildHotelStructure(Engine::World& world);

}  // namespace Halcyra::Level
