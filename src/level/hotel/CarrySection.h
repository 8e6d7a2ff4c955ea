#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// What the porter carries and the reception counter's stack of luggage. Optional in the
/// file; every field has the value below when it is absent.
struct LevelCarry {
    // The porter's carry stack.
    int stackLimit = 5;     ///< Items the porter carries at the start. [1, 100]
    int columnWeight = 30;  ///< Weight capacity of each pile on his back. [1, 1000]
    /// The stack's anchor under the porter's model (units): behind his back, at hip height.
    Engine::Vector3 anchor{0, 0.9f, -0.45f};
    // A luggage item (a suitcase).
    Engine::Vector3 suitcaseSize{0.8f, 0.45f, 0.55f};  ///< Its box (units); y is its pile height. [> 0 each]
    int suitcaseWeight = 10;                           ///< Its weight in a pile. [0, 1000]
    std::vector<Engine::Color> suitcaseColors{{0.20f, 0.55f, 0.85f, 1},
                                              {0.95f, 0.70f, 0.20f, 1},
                                              {0.55f, 0.35f, 0.75f, 1},
                                              {0.25f, 0.70f, 0.45f, 1}};
    ///< Colours the suitcases are drawn in, one picked per suitcase. [>= 1 entry]
    // The reception counter, in the frame of the lobby's receptionCounter point.
    LevelBox desk{"Desk", {0, 0.5f, -1.1f}, {2.6f, 1.0f, 1.0f}, Engine::Color{0.55f, 0.36f, 0.24f, 1}};
    Engine::Vector3 stackStart{-0.9f, 1.0f, -1.0f};  ///< First item's place on the desk (units).
    int stackLimitX = 3;                             ///< Suitcases side by side on the desk. [1, 20]
    int stackLimitY = 4;                             ///< Rows of them. [1, 20]
    int counterFill = 8;  ///< Suitcases the counter holds ready (guests' stand-in). [0, X × Y]
    /// Where the porter picks the luggage up: behind the desk (the staff side).
    LevelBox pickupZone{"Pickup Zone", {0, 1.0f, -2.7f}, {2.6f, 2.0f, 1.6f}, std::nullopt};
    float handOffInterval = 0.15f;  ///< Seconds between two suitcases handed to the porter. (0, 10]
};

/// Reads "carry" over the defaults of `level.carry`; every field is optional.
void ReadCarrySection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
