/*
 * Gives each room kind its name as a string literal.
 */
#include "game/core/RoomType.h"

namespace Halcyra::GamePlay::RoomSystem {

const char* ToString(RoomType type) {
    switch (type) {
        case RoomType::Room:
            return "Room";
        case RoomType::KingSuite:
            return "KingSuite";
        case RoomType::HoneyMoonSuite:
            return "HoneyMoonSuite";
    }
    // A value outside 0 to 2 also reads as an ordinary room.
    return "Room";
}

}  // namespace Halcyra::GamePlay::RoomSystem
