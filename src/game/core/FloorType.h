#pragma once

#include <string>

namespace Halcyra::GamePlay::FloorSystem {

/// Kind of a storey. The enumeration names are part of the save format: preference keys
/// of a floor type start with `ToString(type)` ("ROOMS", "SPA", ...).
enum class FloorType : int {
    /// No floor type chosen yet; its saved name is "NULL" (the word itself is a macro in C++).
    NONE = -1,
    ROOMS = 0,
    SPA = 1,
    POOL = 2,
    DINER = 3,
    GYM = 4,
};

/// Every kind but rooms is a utility floor (spa, pool, diner, gym) throughout the game.
constexpr bool IsUtilityFloor(FloorType type) {
    return type != FloorType::ROOMS;
}

/// The enumeration name as saved: "NULL", "ROOMS", "SPA", "POOL", "DINER", "GYM"; a value
/// outside the enumeration gives its number in decimal.
inline std::string ToString(FloorType type) {
    switch (type) {
        case FloorType::NONE:
            return "NULL";
        case FloorType::ROOMS:
            return "ROOMS";
        case FloorType::SPA:
            return "SPA";
        case FloorType::POOL:
            return "POOL";
        case FloorType::DINER:
            return "DINER";
        case FloorType::GYM:
            return "GYM";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Halcyra::GamePlay::FloorSystem
