#pragma once

#include <cstdint>

namespace Halcyra::GamePlay::HotelManagement {

/// What an office row sells; a panel finds its rows by it.
enum class ActionType : std::int32_t {
    ChangeHotelName = 0,
    PlayerCapacity = 1,
    IncreaseBookingPrice = 2,
    HireHelper = 3,
    IncreaseHelperCapacity = 4,
    IncreaseHelperSpeed = 5,
};

}  // namespace Halcyra::GamePlay::HotelManagement
