/*
 * Looks up the price of a new floor in one of two ways, chosen by `IsFloorPriceEqual`: by the
 * count of all floors taken, or by type and that type's own level. The two-argument form fetches
 * the count and passes it on.
 */
#include "game/config/ConfigurableFloorPriceData.h"

#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "game/config/TableEntry.h"

namespace Halcyra::RemoteSet {
namespace {

constexpr int kRooms = 0, kSpa = 1, kPool = 2, kDiner = 3, kGym = 4;

// Null for an unknown type leaves the error report to the caller.
const ConfigurableFloorPriceData::PriceTable* TableOf(int floorType) {
    switch (floorType) {
        case kRooms:
            return &ConfigurableFloorPriceData::RoomFloorPrices;
        case kSpa:
            return &ConfigurableFloorPriceData::SpaFloorPrices;
        case kPool:
            return &ConfigurableFloorPriceData::PoolFloorPrices;
        case kDiner:
            return &ConfigurableFloorPriceData::DinerFloorPrices;
        case kGym:
            return &ConfigurableFloorPriceData::GymFloorPrices;
        default:
            return nullptr;
    }
}

int Entry(const ConfigurableFloorPriceData::PriceTable& table, int index, std::string_view what) {
    return TableEntry<int>(table, index, "ConfigurableFloorPriceData", what, index);
}

}  // namespace

int ConfigurableFloorPriceData::Price(int floorType, int level) {
    // Calling an empty std::function would throw, so without a source the index is 0.
    return Price(floorType, level, SelectedFloorIndexSource ? SelectedFloorIndexSource() : 0);
}

int ConfigurableFloorPriceData::Price(int floorType, int level, int selectedFloorIndex) {
    // Decided before the type is checked, so here an unknown type still gets a price. With the
    // built-in tables, index 2 costs 3500, while the spa table at level 2 gives 2000.
    if (IsFloorPriceEqual) return Entry(RoomFloorPrices, selectedFloorIndex, "selected floor index");
    const PriceTable* table = TableOf(floorType);
    if (!table) {
        Engine::Log::Error("ConfigurableFloorPriceData.Price: argument \"floorType\" out of range: " +
                           std::to_string(floorType));
        return std::numeric_limits<int>::max();
    }
    return Entry(*table, level, "level");
}

}  // namespace Halcyra::RemoteSet
