#pragma once

#include <string>
#include <vector>

#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// A piece of lobby furniture that is only there to be seen: no zone, no price.
struct LevelFurniture {
    std::string name;                ///< Object name. [non-empty, unique]
    LevelPoint point;                ///< Where it stands and faces, in storey 0's frame.
    std::vector<LevelPiece> pieces;  ///< Its shapes, in its own frame. [>= 1]
};

/// Where the lobby's guests and counter live, on storey 0.
struct LevelLobby {
    LevelPoint receptionCounter;         ///< The counter where luggage is left.
    LevelPoint guestSpawn;               ///< Where guest groups appear.
    std::vector<LevelPoint> walkPoints;  ///< Where group leaders walk to the counter. [>= 1]
    std::vector<LevelPoint> seats;       ///< Where waiting guests sit. [>= 1]
    /// Where the other members of a waiting group stand, one each; optional.
    std::vector<LevelPoint> standingSpots;
    LevelPoint playerSpawn;                 ///< Where the porter starts.
    std::vector<LevelFurniture> furniture;  ///< Decoration; optional.
};

/// Reads "lobby" into `level.lobby`.
void ReadLobbySection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
