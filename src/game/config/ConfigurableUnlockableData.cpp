#include "game/config/ConfigurableUnlockableData.h"

#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "game/config/TableEntry.h"

namespace Halcyra::RemoteSet {
namespace {

// Single-precision steps that no compiler setting can widen or fuse: the product or sum
// of two floats is formed in double (exact for a product, one rounding for a sum) and
// narrowed explicitly. With 53 >= 2 * 24 + 2 bits the double rounding is harmless, so
// each step equals the IEEE single-precision operation, as prices saved against the
// original tables expect.
float Multiply(float a, float b) {
    return static_cast<float>(static_cast<double>(a) * static_cast<double>(b));
}
float Add(float a, float b) {
    return static_cast<float>(static_cast<double>(a) + static_cast<double>(b));
}

// Truncation toward zero. Remote tables can hold any 32-bit price and any float
// multiplier, so a product can leave the int range; it saturates rather than being
// undefined behaviour.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// b + (m × (f − 1)) × b, in that order.
int GrowPrice(int basePrice, float multiplier, int floorNumber) {
    const float b = static_cast<float>(basePrice);
    const float floorsAbove = static_cast<float>(floorNumber - 1);
    return TruncateToInt(Add(b, Multiply(Multiply(multiplier, floorsAbove), b)));
}

template <class T>
T Entry(std::span<const T> table, int index, std::string_view what, int number) {
    return TableEntry<T>(table, index, "ConfigurableUnlockableData", what, number);
}

}  // namespace

int ConfigurableUnlockableData::RoomPrice(int floorNumber, int roomNumber) {
    const int b = Entry<int>(BaseRoomPrices, roomNumber - 1, "room number", roomNumber);
    const float m = Entry<float>(RoomMultipliers, floorNumber - 1, "floor number", floorNumber);
    return GrowPrice(b, m, floorNumber);
}

int ConfigurableUnlockableData::ProcessStationPrice(int floorNumber, int stationNumber) {
    const int b = Entry<int>(BaseProcessStationPrices, stationNumber - 1, "station number", stationNumber);
    const float m = Entry<float>(BaseProcessStationMultipliers, floorNumber - 1, "floor number", floorNumber);
    return GrowPrice(b, m, floorNumber);
}

int ConfigurableUnlockableData::SourceStationPrice(int floorNumber) {
    const float m = Entry<float>(BaseSourceStationMultipliers, floorNumber - 1, "floor number", floorNumber);
    return GrowPrice(BaseSourceStationPrice, m, floorNumber);
}

int ConfigurableUnlockableData::FloorPrice(int floorNumber) {
    return Entry<int>(FloorSelectorPrices, floorNumber, "floor selector", floorNumber);
}

}  // namespace Halcyra::RemoteSet
