#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelErrors;
class LevelValue;
struct LevelFile;

/// A piece of lobby furniture that is only there to be seen: no zone, no price.
struct LevelFurniture {
    std::string name;                ///< Object name. [non-empty, unique]
    LevelPoint point;                ///< Where it stands and faces, in storey 0's frame.
    std::vector<LevelPiece> pieces;  ///< Its shapes, in its own frame. [>= 1]
};

/// The board over the entrance with the hotel's name (the one the player gave it, else the
/// default), leaning back so that it faces the camera above the street.
struct LevelNameSign {
    LevelPoint point;         ///< The middle of the board's lower edge, and the way it faces.
    float tilt = 50.0f;       ///< Lean back from upright (degrees). [0, 80]
    float width = 4.6f;       ///< Of the board (units). > 0
    float height = 0.95f;     ///< Of the board (units). > 0
    float letterSize = 0.6f;  ///< Letter height; a long name is drawn smaller to fit (units). (0, height]
    Engine::Color board{0.18f, 0.23f, 0.35f, 1};
    Engine::Color ink{1.0f, 0.84f, 0.29f, 1};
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
    std::optional<LevelNameSign> nameSign;  ///< Optional.
};

/// Reads "lobby" into `level.lobby`.
void ReadLobbySection(const LevelValue& section, LevelFile& level);
/// Once every section is read: the furniture that stands up (anything taller than a rug) keeps
/// off the guests' way in and out of every zone of the lobby, and the name sign hangs above
/// the guests' heads.
void CheckLobbyDressing(const LevelFile& level, LevelErrors& errors);

}  // namespace Halcyra::Level
