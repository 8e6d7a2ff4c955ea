#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the static hotel from `level` into the scene being built in `world`, and returns
/// its frame for the builders that follow:
///  - the "FloorManager";
///  - per storey N the shell "Storey N" on layer N + 6 (every descendant too; see
///    BuildStoreyShell) and its stair (BuildStair); on storeys 0 and 1 the root's Floor
///    (RoomFloor or UtilityFloor) with its "Floor Trigger"; on storeys 2 … 25 one closed
///    candidate per listed kind, "Floor TYPE", each with its Floor, its own "Floor Trigger"
///    and the kind's structure (CandidateBuilder); opening a candidate opens the shell with
///    it; storey 0 also "Lobby" (its markers) and "PlayerSpawn";
///  - storeys 0 and 1 active, 2 to 25 inactive;
///  - the outside (BuildOutside) and the "NavMeshSurface";
///  - the camera rig (BuildCameraRig), framing the porter's spawn point.
/// The elevator stops are the elevator builder's.
HotelFrame BuildHotelStructure(Engine::World& world, const LevelFile& level);

}  // namespace Halcyra::Level
