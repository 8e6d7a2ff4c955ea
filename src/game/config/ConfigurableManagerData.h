#pragma once

#include <array>

namespace Halcyra::RemoteSet {

/// Manager office economy. Entry i belongs to upgrade level i + 1; the office copies the
/// tables into its upgrade lists when it is created.
class ConfigurableManagerData {
public:
    static constexpr std::array<int, 3> kBuiltInPlayerCapacityUpgrade{5, 7, 9};
    static constexpr std::array<int, 3> kBuiltInPlayerCapacityUpgradePrices{1000, 2500, 4500};
    static constexpr std::array<int, 3> kBuiltInBookingPriceUpgradeAmount{7, 9, 11};
    static constexpr std::array<int, 3> kBuiltInBookingPriceUpgradePrices{5000, 9000, 15000};

    /// The porter's carrying capacity at each capacity level (items).
    static inline std::array<int, 3> PlayerCapacityUpgrade = kBuiltInPlayerCapacityUpgrade;
    /// Money.
    static inline std::array<int, 3> PlayerCapacityUpgradePrices = kBuiltInPlayerCapacityUpgradePrices;
    /// Booking price of each level (money per day), added to the three room values when
    /// the level is reached.
    static inline std::array<int, 3> BookingPriceUpgradeAmount = kBuiltInBookingPriceUpgradeAmount;
    /// Money.
    static inline std::array<int, 3> BookingPriceUpgradePrices = kBuiltInBookingPriceUpgradePrices;

    /// Puts every built-in value back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        PlayerCapacityUpgrade = kBuiltInPlayerCapacityUpgrade;
        PlayerCapacityUpgradePrices = kBuiltInPlayerCapacityUpgradePrices;
        BookingPriceUpgradeAmount = kBuiltInBookingPriceUpgradeAmount;
        BookingPriceUpgradePrices = kBuiltInBookingPriceUpgradePrices;
    }
};

}  // namespace Halcyra::RemoteSet
