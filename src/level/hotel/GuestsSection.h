#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// The guests: their group templates and looks, their navigation agents, the reception
/// counter's pick-up, the lobby's seats (at `lobby.seats`) and the entrance door at
/// `lobby.guestSpawn`. Optional in the file: without it no guests arrive.
struct LevelGuests {
    bool present = false;  ///< The file has the section.
    /// One group template per entry: the number of guests in it. [1, 6 each; >= 1 entry]
    std::vector<int> groupSizes{1, 2, 3};
    /// Clothing colours; each group is dressed in one of them. [>= 1 entry]
    std::vector<Engine::Color> clothingColors{{0.95f, 0.55f, 0.25f, 1}, {0.30f, 0.65f, 0.90f, 1},
                                              {0.60f, 0.80f, 0.30f, 1}, {0.85f, 0.45f, 0.75f, 1},
                                              {0.98f, 0.82f, 0.30f, 1}, {0.40f, 0.75f, 0.70f, 1}};
    std::vector<Engine::Color> skinColors{{0.98f, 0.84f, 0.70f, 1},
                                          {0.86f, 0.66f, 0.50f, 1},
                                          {0.62f, 0.44f, 0.32f, 1}};  ///< One per guest. [>= 1 entry]
    float agentRadius = 0.35f;    ///< Navigation agent radius (units). (0, 1]
    float agentHeight = 1.8f;     ///< (units). (0, 3]
    float acceleration = 12.0f;   ///< Agents' acceleration while walking (units/s²). (0, 100]
    int collectCountForOnce = 1;  ///< Pieces the porter takes per pick-up step. [1, 100]
    float doorWidth = 3.0f;       ///< The entrance door frame at the spawn point (units). (0, 10]
    Engine::Color seatColor{0.36f, 0.52f, 0.78f, 1};  ///< The lobby's armchairs.
};

/// Reads "guests" over the defaults of `level.guests` and marks it present; every field is
/// optional. Needs the lobby read before it.
void ReadGuestsSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
