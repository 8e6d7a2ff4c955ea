#pragma once

#include <array>
#include <cstddef>

#include "framework/economy/GameEconomy.h"

namespace Halcyra::RemoteSet {

namespace BuiltInMultipliers {
// Written as quotients rather than literals: i / 10 in single precision is the float
// nearest to the decimal i / 10, exactly what a literal such as 0.3f gives.
constexpr std::array<float, 25> Rooms() {
    std::array<float, 25> m{};
    m[0] = 1.0f;
    for (int i = 1; i < 25; ++i) m[static_cast<std::size_t>(i)] = static_cast<float>(i) / 10.0f;
    return m;
}
constexpr std::array<float, 25> Stations() {
    std::array<float, 25> m{};
    for (int i = 0; i < 25; ++i) m[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / 10.0f;
    return m;
}
}  // namespace BuiltInMultipliers

/// Prices of the unlock zones: the built-in tables, their remote overrides (entries
/// only; lengths are fixed) and the price formulas of rooms, stations and floor
/// selectors. Process-wide; read at the moment a price is needed, written on the main
/// thread only.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableUnlockableData {
public:
    static constexpr int kFloorCount = 25;    ///< Floors 1 to 25 carry multipliers.
    static constexpr int kRoomsPerFloor = 5;  ///< Rooms and stations are numbered 1 to 5.
    static constexpr int kFloorSelectorCount = 26;

    static inline int HrRoomCost = 0;  ///< HR office zone price (money). [>= 0]
    /// Manager office zone price (money). [>= 0]
    static inline int ManagerRoomCost = 0;
    /// Finance office zone price (money). [>= 0]
    static inline int FinanceRoomCost = 0;
    /// Prices of rooms 1 to 5 on floor 1 (money). Entry 1 plus the economy's balance bonus is
    /// also the balance of a first start, so its built-in value is the economy's, which
    /// stands in while no game is installed.
    static inline std::array<int, kRoomsPerFloor> CustomRoomPrices{
        0, Zember::Ostrin::Economy::GameEconomy::BuiltInSecondRoomPrice, 50, 65, 100};
    /// Zone prices of the floor selectors by floor id 0 to 25 (money); all 0, so the zones
    /// open as soon as they are reached. No remote key.
    static inline std::array<int, kFloorSelectorCount> FloorSelectorPrices{};
    /// Base price of rooms 1 to 5 on floors above 1 (money).
    static inline std::array<int, kRoomsPerFloor> BaseRoomPrices{100, 125, 200, 250, 300};
    /// Growth factor of room prices by floor 1 to 25 (entry f − 1; 1.0, then i / 10).
    static inline std::array<float, kFloorCount> RoomMultipliers = BuiltInMultipliers::Rooms();
    /// Base price of process stations 1 to 5 (money).
    static inline std::array<int, kRoomsPerFloor> BaseProcessStationPrices{100, 200, 300, 400, 500};
    /// Growth factor of process station prices by floor 1 to 25 (entry i = (i + 1) / 10).
    static inline std::array<float, kFloorCount> BaseProcessStationMultipliers =
        BuiltInMultipliers::Stations();
    static inline int BaseSourceStationPrice = 500;  ///< Money. [>= 0]
    /// Growth factor of source station prices by floor 1 to 25 (entry i = (i + 1) / 10).
    static inline std::array<float, kFloorCount> BaseSourceStationMultipliers =
        BuiltInMultipliers::Stations();

    /// Price of room `roomNumber` (1 to 5) on floor `floorNumber` (2 to 25):
    /// b + (m × (f − 1)) × b, b = BaseRoomPrices[r − 1], m = RoomMultipliers[f − 1].
    static int RoomPrice(int floorNumber, int roomNumber);
    /// Price of process station `stationNumber` (1 to 5) on floor `floorNumber` (1 to 25).
    static int ProcessStationPrice(int floorNumber, int stationNumber);
    /// Price of the source station on floor `floorNumber` (1 to 25).
    static int SourceStationPrice(int floorNumber);
    /// Zone price of the floor selector `floorNumber` (0 to 25).
    static int FloorPrice(int floorNumber);
};

}  // namespace Halcyra::RemoteSet
