#pragma once

#include <array>

namespace Halcyra::RemoteSet {

/// HR office economy. Entry i of an upgrade table belongs to upgrade level i + 1; the
/// office copies the tables into its upgrade lists when it is created.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableHrData {
public:
    /// Price of hiring bellboy number i + 1 (money); the length is the most bellboys.
    static inline std::array<int, 5> HirePrices{1000, 2000, 4000, 7000, 10000};
    /// Starting bellboy speed (units/s). [> 0]
    static inline float DefaultSpeedAmount = 3.5f;
    /// Speed added by each speed level (units/s).
    static inline std::array<float, 3> SpeedUpgradeAmount{0.5f, 0.5f, 0.5f};
    static inline std::array<int, 3> SpeedUpgradePrices{1000, 3000, 7000};  ///< Money by speed level.
    /// Starting carrying capacity of every bellboy (items). [>= 0]
    static inline int DefaultCapacityAmount = 3;
    /// Capacity added to every bellboy by each capacity level (items).
    static inline std::array<int, 3> CapacityUpgradeAmount{1, 1, 1};
    /// Money by level.
    static inline std::array<int, 3> CapacityUpgradePrices{1250, 3500, 7000};
};

}  // namespace Halcyra::RemoteSet
