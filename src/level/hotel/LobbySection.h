#pragma once

#include <vector>

#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// Where the lobby's guests and counter live, on storey 0.
struct LevelLobby {
    LevelPoint receptionCounter;         ///< The counter where luggage is left.
    LevelPoint guestSpawn;               ///< Where guest groups appear.
    std::vector<LevelPoint> walkPoints;  ///< Where group leaders walk to the counter. [>= 1]
    std::vector<LevelPoint> seats;       ///< Where waiting guests sit. [>= 1]
    LevelPoint playerSpawn;              ///< Where the porter starts.
};

/// Reads "lobby" into `level.lobby`.
void ReadLobbySection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
