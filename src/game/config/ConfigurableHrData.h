#pragma once

#include <array>

namespace Halcyra::RemoteSet {

/// HR office economy. Entry i of an upgrade table belongs to upgrade level i + 1; the
/// office copies the tables into its upgrade lists when it is created.
class ConfigurableHrData {
public:
    static constexpr std::array<int, 5> kBuiltInHirePrices{1000, 2000, 4000, 7000, 10000};
    static constexpr float kBuiltInDefaultSpeedAmount = 3.5f;
    static constexpr std::array<float, 3> kBuiltInSpeedUpgradeAmount{0.5f, 0.5f, 0.5f};
    static constexpr std::array<int, 3> kBuiltInSpeedUpgradePrices{1000, 3000, 7000};
    static constexpr int kBuiltInDefaultCapacityAmount = 3;
    static constexpr std::array<int, 3> kBuiltInCapacityUpgradeAmount{1, 1, 1};
    static constexpr std::array<int, 3> kBuiltInCapacityUpgradePrices{1250, 3500, 7000};

    /// Price of hiring bellboy number i + 1 (money); the length is the most bellboys.
    static inline std::array<int, 5> HirePrices = kBuiltInHirePrices;
    /// Starting bellboy speed (units/s). [> 0]
    static inline float DefaultSpeedAmount = kBuiltInDefaultSpeedAmount;
    /// Speed added by each speed level (units/s).
    static inline std::array<float, 3> SpeedUpgradeAmount = kBuiltInSpeedUpgradeAmount;
    static inline std::array<int, 3> SpeedUpgradePrices = kBuiltInSpeedUpgradePrices;  ///< Money by level.
    /// Starting carrying capacity of every bellboy (items). [>= 0]
    static inline int DefaultCapacityAmount = kBuiltInDefaultCapacityAmount;
    /// Capacity added to every bellboy by each capacity level (items).
    static inline std::array<int, 3> CapacityUpgradeAmount = kBuiltInCapacityUpgradeAmount;
    /// Money by level.
    static inline std::array<int, 3> CapacityUpgradePrices = kBuiltInCapacityUpgradePrices;

    /// Puts every built-in value back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        HirePrices = kBuiltInHirePrices;
        DefaultSpeedAmount = kBuiltInDefaultSpeedAmount;
        SpeedUpgradeAmount = kBuiltInSpeedUpgradeAmount;
        SpeedUpgradePrices = kBuiltInSpeedUpgradePrices;
        DefaultCapacityAmount = kBuiltInDefaultCapacityAmount;
        CapacityUpgradeAmount = kBuiltInCapacityUpgradeAmount;
        CapacityUpgradePrices = kBuiltInCapacityUpgradePrices;
    }
};

}  // namespace Halcyra::RemoteSet
