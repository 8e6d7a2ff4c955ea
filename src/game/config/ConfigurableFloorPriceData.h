#pragma once

#include <array>
#include <functional>
#include <type_traits>

namespace Halcyra::RemoteSet {

/// Prices of building a new floor, paid in the build panel's offers.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableFloorPriceData {
public:
    static constexpr int kLevelCount = 25;  ///< Build levels 0 to 24.
    using PriceTable = std::array<int, kLevelCount>;

private:
    // The four utility floors start from one table.
    static constexpr PriceTable UtilityFloorPrices() {
        return {450,   1000,  2000,  3500,  5000,  5500,  6000,  7000,  8000,  9000,  10000, 12000, 12000,
                12000, 13000, 13000, 13000, 15000, 15000, 15000, 15000, 15000, 15000, 15000, 15000};
    }

public:
    /// Every floor costs the next entry of `RoomFloorPrices` by build order, whatever its
    /// type; when false each type has its own table indexed by how often it was taken.
    static inline bool IsFloorPriceEqual = true;
    /// Money by level.
    static inline PriceTable RoomFloorPrices{1000,  2000,  3500,  5000,  5500,  6000,  7000,  8000,  9000,
                                             10000, 12000, 12000, 12000, 13000, 13000, 13000, 15000, 15000,
                                             15000, 15000, 15000, 15000, 15000, 15000, 15000};
    static inline PriceTable SpaFloorPrices = UtilityFloorPrices();    ///< Money by level.
    static inline PriceTable DinerFloorPrices = UtilityFloorPrices();  ///< Money by level.
    static inline PriceTable PoolFloorPrices = UtilityFloorPrices();   ///< Money by level.
    static inline PriceTable GymFloorPrices = UtilityFloorPrices();    ///< Money by level.

    /// How many floor offers have been taken in all: the build panel's count, installed by the
    /// panel while it exists; 0 without one.
    static inline std::function<int()> SelectedFloorIndexSource;

    /// The price the build panel asks: Price(floorType, level, the panel's count).
    static int Price(int floorType, int level);
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static int Price(FloorTypeEnum floorType, int level) { return Price(static_cast<int>(floorType), level); }

    /// Price of building a floor of `floorType` (the numeric `FloorType`: ROOMS 0, SPA 1,
    /// POOL 2, DINER 3, GYM 4).
    ///  - With `IsFloorPriceEqual`: `RoomFloorPrices[selectedFloorIndex]`, the build
    ///    panel's count of all floors taken so far (0 to 24); type and level unused.
    ///  - Otherwise the table of the type at `level`, that type's own count (0 to 24).
    /// Another type is an argument error: an error line naming "floorType", and a price
    /// no balance reaches (int max), so that a bad call never opens a floor for free.
    static int Price(int floorType, int level, int selectedFloorIndex);

    /// The same for the game's `FloorType` enumeration.
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static int Price(FloorTypeEnum floorType, int level, int selectedFloorIndex) {
        return Price(static_cast<int>(floorType), level, selectedFloorIndex);
    }
};

}  // namespace Halcyra::RemoteSet
