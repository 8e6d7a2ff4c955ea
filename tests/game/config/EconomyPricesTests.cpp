#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/EconomyReport.h"

namespace Halcyra::RemoteSet {
namespace {

using Unlockable = ConfigurableUnlockableData;
using FloorPrices = ConfigurableFloorPriceData;

// Floor types as plain integers, which is how the price lookup takes them here.
constexpr int kRooms = 0, kSpa = 1, kPool = 2, kDiner = 3, kGym = 4;

class EconomyPrices : public ::testing::Test {
protected:
};

TEST_F(EconomyPrices, BuiltInTablesHaveTheirValuesAndLengths) {
    EXPECT_EQ(Unlockable::CustomRoomPrices, (std::array<int, 5>{0, 40, 50, 65, 100}));
    // The first entry breaks the pattern of the rest, but floor 1 multiplies it by zero, so it has
    // no effect on that floor's price.
    EXPECT_EQ(Unlockable::RoomMultipliers[0], 1.0f);
    for (int i = 1; i < 25; ++i)
        EXPECT_EQ(Unlockable::RoomMultipliers[i], static_cast<float>(i) / 10.0f) << i;
    EXPECT_EQ(Unlockable::RoomMultipliers[3], 0.3f);  // the quotient is the literal's float
    for (int i = 0; i < 25; ++i) {
        // These two tables start at 0.1 for floor 1, one step ahead of the room multipliers, so
        // station prices climb faster than room prices.
        EXPECT_EQ(Unlockable::BaseProcessStationMultipliers[i], static_cast<float>(i + 1) / 10.0f) << i;
        EXPECT_EQ(Unlockable::BaseSourceStationMultipliers[i], static_cast<float>(i + 1) / 10.0f) << i;
    }
    for (int price : Unlockable::FloorSelectorPrices) EXPECT_EQ(price, 0);
    EXPECT_EQ(Unlockable::FloorSelectorPrices.size(), 26u);

    const std::array<int, 25> roomFloors{1000,  2000,  3500,  5000,  5500,  6000,  7000,  8000,  9000,
                                         10000, 12000, 12000, 12000, 13000, 13000, 13000, 15000, 15000,
                                         15000, 15000, 15000, 15000, 15000, 15000, 15000};
    EXPECT_EQ(FloorPrices::RoomFloorPrices, roomFloors);
    std::array<int, 25> utilityFloors{};
    // The first utility floor has its own low price. After it the table trails the room table by
    // one, so level 1 costs 1000 and level 2 costs 2000.
    utilityFloors[0] = 450;
    for (int i = 1; i < 25; ++i) utilityFloors[i] = roomFloors[i - 1];  // the room table one level later
    EXPECT_EQ(FloorPrices::SpaFloorPrices, utilityFloors);
    EXPECT_EQ(FloorPrices::PoolFloorPrices, utilityFloors);
    EXPECT_EQ(FloorPrices::DinerFloorPrices, utilityFloors);
    EXPECT_EQ(FloorPrices::GymFloorPrices, utilityFloors);
    // Separate arrays: overriding one utility table leaves the others.
    FloorPrices::SpaFloorPrices[0] = 1;
    EXPECT_EQ(FloorPrices::GymFloorPrices[0], 450);
}

TEST_F(EconomyPrices, RoomPricesOfFloorsTwoToSeven) {
    // Floor 4, room 2: the multiplier is 0.3, so 125 + 0.3 × 3 × 125 = 237.5, which is cut to 237
    // and not rounded up.
    const int expected[6][4] = {{137, 220, 275, 330}, {175, 280, 350, 420},  {237, 380, 475, 570},
                                {325, 520, 650, 780}, {437, 700, 875, 1050}, {575, 920, 1150, 1380}};
    for (int floor = 2; floor <= 7; ++floor) {
        for (int room = 2; room <= 5; ++room) {
            EXPECT_EQ(Unlockable::RoomPrice(floor, room), expected[floor - 2][room - 2])
                << "floor " << floor << " room " << room;
        }
    }
}

TEST_F(EconomyPrices, StationPricesGrowWithFloor) {
    struct Case {
        int floor, station, processPrice;
    };
    // Base price times 1, 1.2, 1.6, 2.2, 3.0, 4.0, 5.2 on floors 1 to 7.
    const Case cases[] = {{1, 1, 100}, {2, 1, 120},  {3, 2, 320}, {4, 5, 1100},
                          {5, 3, 900}, {6, 4, 1600}, {7, 5, 2600}};
    for (const Case& c : cases) {
        // Floor 4, station 5: the base is 500 and the multiplier 0.4, so 500 + 0.4 × 3 × 500 =
        // 1100.
        EXPECT_EQ(Unlockable::ProcessStationPrice(c.floor, c.station), c.processPrice)
            << "floor " << c.floor << " station " << c.station;
    }
    // The base is 500. Floor 10 has multiplier 1.0, giving 500 + 9 × 500 = 5000.
    const int source[10] = {500, 600, 800, 1100, 1500, 2000, 2600, 3300, 4100, 5000};
    for (int floor = 1; floor <= 10; ++floor)
        EXPECT_EQ(Unlockable::SourceStationPrice(floor), source[floor - 1]);
}

TEST_F(EconomyPrices, FormulaRunsInSinglePrecisionAndTruncates) {
    // b = 1, m = 0.7f, floor 11: 0.7f × 10 rounds up to 7.0f, so 1 + 7 = 8; the same
    // inputs evaluated in double give 7.9999999 → 7.
    Unlockable::BaseRoomPrices[0] = 1;
    // Entry 10 belongs to floor 11, as the tables are indexed by floor number less one.
    Unlockable::RoomMultipliers[10] = 0.7f;
    EXPECT_EQ(Unlockable::RoomPrice(11, 1), 8);
    // b = 100, m = 0.9f, floor 4: 0.9f × 3 × 100 = 269.99998f, + 100 = 369.99997f → 369,
    // one below the decimal 370: the truncation of the float result is the contract.
    Unlockable::BaseRoomPrices[0] = 100;
    Unlockable::RoomMultipliers[3] = 0.9f;
    EXPECT_EQ(Unlockable::RoomPrice(4, 1), 369);
    // Saturates instead of overflowing the int range.
    Unlockable::BaseRoomPrices[4] = std::numeric_limits<int>::max();
    // The base is already the largest int and floor 7 multiplies it by 4.6. The result stops at
    // the limit, and the same holds at the negative end.
    EXPECT_EQ(Unlockable::RoomPrice(7, 5), std::numeric_limits<int>::max());
    Unlockable::BaseRoomPrices[4] = std::numeric_limits<int>::min();
    EXPECT_EQ(Unlockable::RoomPrice(7, 5), std::numeric_limits<int>::min());
    // Negative multipliers truncate toward zero, not down.
    Unlockable::BaseSourceStationPrice = 10;
    Unlockable::BaseSourceStationMultipliers[1] = -0.15f;  // 10 - 1.5 = 8.5 → 8
    EXPECT_EQ(Unlockable::SourceStationPrice(2), 8);
    Unlockable::BaseSourceStationMultipliers[1] = -1.15f;  // 10 - 11.5 = -1.5 → -1
    EXPECT_EQ(Unlockable::SourceStationPrice(2), -1);
}

TEST_F(EconomyPrices, NumbersOutsideTheTablesUseTheNearestEntryWithAWarning) {
    Engine::LogCapture log;
    // Room 6 has no entry and takes the price of room 5, with the warning checked below.
    EXPECT_EQ(Unlockable::RoomPrice(2, 6), Unlockable::RoomPrice(2, 5));
    EXPECT_TRUE(log.Contains(
        "ConfigurableUnlockableData: room number 6 is outside the table; using its nearest entry"));
    // Floor 30 keeps growing with its own number: 300 + (2.4 × 29) × 300.
    EXPECT_EQ(Unlockable::RoomPrice(30, 5), 21180);
    EXPECT_EQ(Unlockable::FloorPrice(26), 0);
    EXPECT_EQ(Unlockable::ProcessStationPrice(0, 1), 90);  // 100 + (0.1 × −1) × 100
    // Index 25 is one past the end of the 25 entries, so the last price applies.
    EXPECT_EQ(FloorPrices::Price(kRooms, 0, 25), 15000);
}

TEST_F(EconomyPrices, FloorBuildingPriceFollowsBuildOrderWhenPricesAreEqual) {
    for (int index = 0; index < 25; ++index) {
        for (int type : {kRooms, kSpa, kPool, kDiner, kGym}) {
            // With equal prices on, type and level are ignored and only the build index counts,
            // always against the room table.
            EXPECT_EQ(FloorPrices::Price(type, /*level=*/0, index), FloorPrices::RoomFloorPrices[index]);
        }
    }
    EXPECT_EQ(FloorPrices::Price(kSpa, 0, 0), 1000);
    // The third floor built costs 3500, although its level of 7 would point to another entry.
    EXPECT_EQ(FloorPrices::Price(kGym, 7, 2), 3500);
}

TEST_F(EconomyPrices, FloorBuildingPriceByTypeWhenPricesDiffer) {
    // Turns the lookup round: type picks the table and level picks the entry, while the build
    // index no longer matters. That is why index 9 below still gives the first price.
    FloorPrices::IsFloorPriceEqual = false;
    EXPECT_EQ(FloorPrices::Price(kSpa, 0, 9), 450);
    EXPECT_EQ(FloorPrices::Price(kRooms, 0, 9), 1000);
    // The utility tables are equal by default, so they get different values here to show that each
    // type reads its own.
    FloorPrices::PoolFloorPrices[3] = 1234;
    FloorPrices::DinerFloorPrices[3] = 2345;
    FloorPrices::GymFloorPrices[3] = 3456;
    EXPECT_EQ(FloorPrices::Price(kPool, 3, 0), 1234);
    EXPECT_EQ(FloorPrices::Price(kDiner, 3, 0), 2345);
    EXPECT_EQ(FloorPrices::Price(kGym, 3, 0), 3456);
}

TEST_F(EconomyPrices, UnknownFloorTypeIsAnArgumentErrorThatNeverGivesAFreeFloor) {
    FloorPrices::IsFloorPriceEqual = false;
    for (int type : {-1, 5}) {
        // A new capture for each type, so the message logged for -1 cannot satisfy the check for
        // 5.
        Engine::LogCapture log;
        // The largest int serves as a price nobody can reach, where zero would have given the
        // floor away.
        EXPECT_EQ(FloorPrices::Price(type, 0, 0), std::numeric_limits<int>::max());
        EXPECT_TRUE(log.ContainsFragment("\"floorType\" out of range"));
    }
    // The lookup also takes an enum and goes by its numeric value: SPA is 1, the same as kSpa.
    enum class SomeFloorType { ROOMS = 0, SPA = 1 };
    EXPECT_EQ(FloorPrices::Price(SomeFloorType::SPA, 0, 0), 450);
}

}  // namespace
}  // namespace Halcyra::RemoteSet
