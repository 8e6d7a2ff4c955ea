#pragma once

#include <string_view>

namespace Halcyra::GamePlay::HotelManagement::HrOffice {

/// Which bellboy upgrade the HR office sold, as analytics reports it.
enum class HrUpgradeType { Speed = 0, Capacity = 1 };

/// The member name ("Speed", "Capacity").
constexpr std::string_view ToString(HrUpgradeType type) {
    return type == HrUpgradeType::Speed ? "Speed" : "Capacity";
}

}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
