#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/EconomyReport.h"
#include "game/config/EconomyTable.h"
#include "game/config/RemoteConfigApplier.h"

namespace Halcyra::RemoteSet {
namespace {

class EconomyTableTest : public ::testing::Test {
protected:
    static std::vector<std::string> AllShown() {
        std::vector<std::string> shown;
        for (const EconomyValue& value : EconomyTable::Values()) shown.push_back(EconomyTable::Shown(value));
        return shown;
    }
};

// A slip in a new line (a second place 12, a float default on an int field, a key used
// twice) would read the wrong field or throw when a document arrives.
TEST_F(EconomyTableTest, LinesAreConsistent) {
    std::set<int> places;
    std::set<std::string_view> keys;
    std::set<std::string> names;
    for (const EconomyValue& value : EconomyTable::Values()) {
        SCOPED_TRACE(std::string(value.owner) + "." + std::string(value.name));
        EXPECT_TRUE(names.insert(std::string(value.owner) + "." + std::string(value.name)).second);
        if (value.key.empty()) {
            EXPECT_EQ(value.read, 0);
            EXPECT_FALSE(value.remoteDefault);
            continue;
        }
        EXPECT_TRUE(keys.insert(value.key).second);
        if (value.read > 0) {
            EXPECT_TRUE(places.insert(value.read).second);
        }
        if (!value.remoteDefault) continue;
        const bool sameKind = (std::holds_alternative<int*>(value.target) ||
                               std::holds_alternative<EconomyChoice>(value.target))
                                  ? std::holds_alternative<int>(*value.remoteDefault)
                              : std::holds_alternative<float*>(value.target)
                                  ? std::holds_alternative<float>(*value.remoteDefault)
                              : std::holds_alternative<bool*>(value.target)
                                  ? std::holds_alternative<bool>(*value.remoteDefault)
                                  : false;  // tables have none
        EXPECT_TRUE(sameKind);
    }
    ASSERT_EQ(places.size(), 47u);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), 47);
}

TEST_F(EconomyTableTest, ResetPutsEveryValueBackWhateverChangedIt) {
    const std::vector<std::string> builtIn = AllShown();
    (void)RemoteConfigApplier::Apply(Engine::RemoteConfigDocument::Parse(R"({
        "RateUsTimerDuration": 1, "FirstInterTimerDuration": 2, "RegularInterTimerDuration": 3, "no_ads_price": 3,
        "OfferPromptFrequency": 4, "EnableDebugButtons": true, "CustomRoomPrices": "9,9,9,9,9",
        "BaseRoomPrices": "9,9,9,9,9", "RoomMultipliers": "9", "BaseProcessStationPrices": "9",
        "BaseProcessStationMultipliers": "9", "BaseSourceStationPrice": 9, "BaseSourceStationMultipliers": "9",
        "RoomProcessTime": 9, "DayDuration": 9, "BottleProcessTime": 9, "StoneProcessTime": 9, "FoodProcessTime": 9,
        "TowelProcessTime": 9, "KingSuiteValue": 9, "HoneyMoonSuiteValue": 9, "BaseRoomValue": 9,
        "BaseBottleValue": 9, "BaseStoneValue": 9, "BaseFoodValue": 9, "BaseTowelValue": 9,
        "SourceProduceInterval": 9, "PlayerCapacityUpgradePrices": "9", "PlayerCapacityUpgradeAmounts": "9",
        "BookingPriceUpgradeAmounts": "9", "BookingPriceUpgradePrices": "9", "BellboyHirePrices": "9",
        "DefaultBellboySpeed": 9, "BellboySpeedUpgradeAmounts": "9", "BellboySpeedUpgradePrices": "9",
        "DefaultBellboyCapacity": 9, "BellboyCapacityUpgradeAmounts": "9", "BellboyCapacityUpgradePrices": "9",
        "IsFloorPriceEqual": false, "RoomFloorPrices": "9", "SpaFloorPrices": "9", "GymFloorPrices": "9",
        "DinerFloorPrices": "9", "PoolFloorPrices": "9", "UtilityProductLoadDelay": 9, "UtilityStateEnterDelay": 9,
        "UtilityHelperSpeed": 9})")
                                         .value(),
                                     "t");
    ConfigurableUnlockableData::HrRoomCost = ConfigurableUnlockableData::ManagerRoomCost =
        ConfigurableUnlockableData::FinanceRoomCost = 9;
    ConfigurableUnlockableData::FloorSelectorPrices[3] = 9;
    const std::vector<std::string> changed = AllShown();
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        EXPECT_NE(changed[i], builtIn[i]) << EconomyTable::Values()[i].name << " was not changed by the test";
    EconomyTable::ResetToBuiltIn();
    EXPECT_EQ(AllShown(), builtIn);
}

// A missing key stores the built-in value (or the remote default), not whatever the game
// changed it to since.
TEST_F(EconomyTableTest, MissingKeyStoresTheBuiltInNotTheCurrentValue) {
    ConfigurableProductData::KingSuiteValue = 99;
    ConfigurableProductData::DayDuration = 7.0f;
    ConfigurableProductData::HoneyMoonSuiteValue = 99;
    (void)RemoteConfigApplier::Apply(Engine::RemoteConfigDocument(), "t");
    EXPECT_EQ(ConfigurableProductData::KingSuiteValue, 20);
    EXPECT_EQ(ConfigurableProductData::DayDuration, 1.5f);
    EXPECT_EQ(ConfigurableProductData::HoneyMoonSuiteValue, 20);  // its remote default
}

TEST_F(EconomyTableTest, EveryValueIsInspectableByOwnerAndName) {
    EconomyTable::RegisterInspectFields();
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    struct Case {
        const char* path;
        Engine::InspectValue expected;
    };
    ConfigurableProductData::KingSuiteValue = 27;
    const Case cases[] = {
        {"ConfigurableProductData.KingSuiteValue", 27},
        {"ConfigurableProductData.DayDuration", 1.5f},
        {"ConfigurableFloorPriceData.IsFloorPriceEqual", true},
        {"ConfigurableUnlockableData.CustomRoomPrices", std::string("0, 40, 50, 65, 100")},
        {"NoAdsUtilities.targetPrice", std::string("P399 (noads_halcyra2)")},
    };
    for (const Case& c : cases) {
        const auto value = Engine::Inspector::Read(world, c.path);
        ASSERT_TRUE(value.ok()) << value.error();
        EXPECT_EQ(value.value(), c.expected) << c.path;
    }
    for (const EconomyValue& value : EconomyTable::Values())
        EXPECT_TRUE(
            Engine::Inspector::Read(world, std::string(value.owner) + "." + std::string(value.name)).ok());
}

}  // namespace
}  // namespace Halcyra::RemoteSet
