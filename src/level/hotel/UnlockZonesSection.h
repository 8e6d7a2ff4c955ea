#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// An unlock zone: the outlined patch on a storey's floor where the porter pays, and the
/// lobby fixture it opens (shown grey until it is bought).
struct LevelUnlockZone {
    std::string name;                    ///< Object name of the zone. [non-empty, unique]
    std::string eventId;                 ///< Prefix of the zone's saved keys. [non-empty, unique]
    int storey = 0;                      ///< The storey it stands on. [0, 25]
    int price = 0;                       ///< (money units) [>= 0]; 0 opens at the start
    Engine::Vector3 position;            ///< Centre of the patch on the floor (storey frame).
    float width = 2.2f;                  ///< Patch extent along x (units). > 0
    float depth = 2.2f;                  ///< Patch extent along z (units). > 0
    float unlockInterval = 0.02f;        ///< Least time between payment steps (s). [>= 0]
    std::vector<LevelPoint> exitPoints;  ///< Where the porter is put on opening (storey frame). [>= 1]
    LevelPoint fixture;                  ///< Where the thing stands (storey frame).
    std::vector<LevelPiece> pieces;      ///< The thing's shapes, in the fixture's frame. [>= 1]
};

/// Reads "unlockZones" into `level.unlockZones`; names and event ids are unique.
void ReadUnlockZonesSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
