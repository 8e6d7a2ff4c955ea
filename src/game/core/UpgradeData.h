#pragma once

namespace Halcyra::GamePlay::HotelManagement {

/// One level of an office upgrade: what it costs and what it gives. Kept apart from the
/// offices so that the staff they upgrade can take it without knowing the offices.
struct UpgradeData {
    int level = 0;        ///< Position in its upgrade list; 0 is the starting state. [>= 0]
    int price = 100;      ///< What the level costs (money). [>= 0]
    float amount = 0.2f;  ///< What the level adds (units of the upgraded value).
};

}  // namespace Halcyra::GamePlay::HotelManagement
