#pragma once

#include <array>

namespace Halcyra::RemoteSet {

/// Manager office economy. Entry i belongs to upgrade level i + 1; the office copies the
/// tables into its upgrade lists when it is created.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableManagerData {
public:
    /// The porter's carrying capacity at each capacity level (items).
    static inline std::array<int, 3> PlayerCapacityUpgrade{5, 7, 9};
    /// Money.
    static inline std::array<int, 3> PlayerCapacityUpgradePrices{1000, 2500, 4500};
    /// Booking price of each level (money per day), added to the three room values when
    /// the level is reached.
    static inline std::array<int, 3> BookingPriceUpgradeAmount{7, 9, 11};
    /// Money.
    static inline std::array<int, 3> BookingPriceUpgradePrices{5000, 9000, 15000};
};

}  // namespace Halcyra::RemoteSet
