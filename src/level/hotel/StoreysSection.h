#pragma once

#include <vector>

#include "game/core/FloorType.h"
#include "level/hotel/ElevatorsSection.h"
#include "level/hotel/LevelGeometry.h"
#include "level/hotel/StairSection.h"

namespace Halcyra::Level {

class LevelErrors;
class LevelValue;
struct LevelFile;

/// One storey (floor N of the hotel, N = its index; storey 0 is the lobby).
struct LevelStorey {
    GamePlay::FloorSystem::FloorType type =
        GamePlay::FloorSystem::FloorType::NONE;                ///< Kind when the hotel starts.
    std::vector<GamePlay::FloorSystem::FloorType> candidates;  ///< Kinds the floor building may offer.
    std::vector<LevelBox> slab;        ///< Floor pieces; their tops are walkable. [>= 1 entry]
    std::vector<LevelBox> outerWalls;  ///< The hotel's shell on this storey.
    std::vector<LevelBox> innerWalls;  ///< Partitions and the stairwell.
    /// Walls nobody sees: solid for the porter and cut out of the navigation floor, for the
    /// openings that must look open (the lobby's entrance).
    std::vector<LevelBox> invisibleWalls;
    LevelStair stair;
    LevelBox stairBlocker;  ///< Closes the way up on the top storey, in the stair's frame.
    LevelElevator elevator;
    std::vector<LevelPoint> pathPoints;  ///< The floor-opening walk. [exactly 9]
    LevelBox floorTrigger;               ///< The volume that tells which storey the porter is on.
    LevelPoint wallNumber;               ///< Where the storey number is painted.
};

/// A floor type by its name ("NULL", "ROOMS", …).
GamePlay::FloorSystem::FloorType ReadFloorType(const LevelValue& value);
/// Reads "storeys" into `level.storeys`: exactly LevelFile::kStoreyCount of them.
void ReadStoreysSection(const LevelValue& section, LevelFile& level);
/// Fails when a storey's walls leave a way out of the footprint (the porter would fall).
void CheckStoreysClosed(const LevelFile& level, LevelErrors& errors);

}  // namespace Halcyra::Level
