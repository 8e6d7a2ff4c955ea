#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// An ad-gated zone: the outlined patch where the porter stands until a rewarded video is
/// asked for, and the lobby fixture a finished video opens (grey until then).
struct LevelAdZone {
    std::string name;     ///< Object name of the zone. [non-empty, unique among all zones]
    std::string eventId;  ///< Reward type and prefix of its saved keys. [non-empty, unique among all zones]
    int storey = 0;       ///< The storey it stands on. [0, 25]
    float requiredTime =
        2.0f;                ///< Standing still before the video is asked for (s). [0, 600]; 0 opens at start
    bool shouldSave = true;  ///< Whether the opened state is kept across starts.
    Engine::Vector3 position;            ///< Centre of the patch on the floor (storey frame).
    float width = 2.2f;                  ///< Patch extent along x (units). > 0
    float depth = 2.2f;                  ///< Patch extent along z (units). > 0
    std::vector<LevelPoint> exitPoints;  ///< Where the porter is put when the video is asked for. [>= 1]
    LevelPoint fixture;                  ///< Where the thing stands (storey frame).
    std::vector<LevelPiece> pieces;      ///< The thing's shapes, in the fixture's frame. [>= 1]
};

/// Reads "adZones" into `level.adZones`; names and event ids are unique among these and the
/// paid zones, which are read before.
void ReadAdZonesSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
