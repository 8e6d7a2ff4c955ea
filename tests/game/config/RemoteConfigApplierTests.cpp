#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/log/Log.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/EconomyReport.h"
#include "game/config/RemoteConfigApplier.h"
#include "game/config/RemoteConfigManager.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::RemoteSet {
namespace {

using Analytics::UserJourneyReporter;
using Monetization::NoAdsUtilities;
using Unlockable = ConfigurableUnlockableData;
using FloorPrices = ConfigurableFloorPriceData;
using Product = ConfigurableProductData;

Engine::RemoteConfigDocument Doc(const std::string& json) {
    auto document = Engine::RemoteConfigDocument::Parse(json);
    EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error());
    return document.ok() ? std::move(document.value()) : Engine::RemoteConfigDocument();
}

bool IsIgnored(const RemoteConfigApplyReport& report, std::string_view key) {
    return std::any_of(report.ignored.begin(), report.ignored.end(),
                       [&](const auto& i) { return i.key == key; });
}

class RemoteConfigApplierTest : public ::testing::Test {
protected:
};

TEST_F(RemoteConfigApplierTest, ReadsFortySevenKeysInOrder) {
    const auto keys = RemoteConfigApplier::Keys();
    ASSERT_EQ(keys.size(), 47u);
    EXPECT_EQ(keys.front(), "RateUsTimerDuration");
    EXPECT_EQ(keys[3], "no_ads_price");
    EXPECT_EQ(keys.back(), "UtilityHelperSpeed");
}

// Servers rely on the whole order, not only its ends.
TEST_F(RemoteConfigApplierTest, ReadsEveryKeyInItsFixedPlace) {
    const std::string_view expected[] = {"RateUsTimerDuration",
                                         "FirstInterTimerDuration",
                                         "RegularInterTimerDuration",
                                         "no_ads_price",
                                         "OfferPromptFrequency",
                                         "EnableDebugButtons",
                                         "CustomRoomPrices",
                                         "BaseRoomPrices",
                                         "RoomMultipliers",
                                         "BaseProcessStationPrices",
                                         "BaseProcessStationMultipliers",
                                         "BaseSourceStationPrice",
                                         "BaseSourceStationMultipliers",
                                         "RoomProcessTime",
                                         "DayDuration",
                                         "BottleProcessTime",
                                         "StoneProcessTime",
                                         "FoodProcessTime",
                                         "TowelProcessTime",
                                         "KingSuiteValue",
                                         "HoneyMoonSuiteValue",
                                         "BaseRoomValue",
                                         "BaseBottleValue",
                                         "BaseStoneValue",
                                         "BaseFoodValue",
                                         "BaseTowelValue",
                                         "SourceProduceInterval",
                                         "PlayerCapacityUpgradePrices",
                                         "PlayerCapacityUpgradeAmounts",
                                         "BookingPriceUpgradeAmounts",
                                         "BookingPriceUpgradePrices",
                                         "BellboyHirePrices",
                                         "DefaultBellboySpeed",
                                         "BellboySpeedUpgradeAmounts",
                                         "BellboySpeedUpgradePrices",
                                         "DefaultBellboyCapacity",
                                         "BellboyCapacityUpgradeAmounts",
                                         "BellboyCapacityUpgradePrices",
                                         "IsFloorPriceEqual",
                                         "RoomFloorPrices",
                                         "SpaFloorPrices",
                                         "GymFloorPrices",
                                         "DinerFloorPrices",
                                         "PoolFloorPrices",
                                         "UtilityProductLoadDelay",
                                         "UtilityStateEnterDelay",
                                         "UtilityHelperSpeed"};
    const auto keys = RemoteConfigApplier::Keys();
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], expected[i]) << "place " << i + 1;
}

TEST_F(RemoteConfigApplierTest, MissingKeysStoreTheirDefaultsWhichDifferFromBuiltInForTwo) {
    const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(Doc("{}"), "test");
    EXPECT_EQ(report.missingKeys.size(), 47u);
    EXPECT_EQ(report.keysTaken, 0);
    EXPECT_TRUE(report.ignored.empty());
    EXPECT_EQ(Product::HoneyMoonSuiteValue, 20);               // built-in 40
    EXPECT_EQ(UserJourneyReporter::RateUsTimerDuration, 120);  // built-in 60
    // Every other default equals its built-in value, and list tables stay.
    EXPECT_EQ(Product::KingSuiteValue, 20);
    EXPECT_EQ(Product::BaseRoomValue, 5);
    EXPECT_EQ(Product::DayDuration, 1.5f);
    EXPECT_EQ(Product::SourceProduceInterval, 0.95f);
    EXPECT_EQ(UserJourneyReporter::FirstInterTimerDuration, 60);
    EXPECT_EQ(UserJourneyReporter::RegularInterTimerDuration, 120);
    EXPECT_EQ(NoAdsUtilities::targetPrice, NoAdsUtilities::TargetPrice::P399);
    EXPECT_TRUE(FloorPrices::IsFloorPriceEqual);
    EXPECT_FALSE(RemoteConfigManager::IsDebugMode);
    EXPECT_EQ(Unlockable::BaseRoomPrices, (std::array<int, 5>{100, 125, 200, 250, 300}));
    EXPECT_EQ(FloorPrices::RoomFloorPrices[0], 1000);
    EXPECT_EQ(FloorPrices::RoomFloorPrices[24], 15000);
}

TEST_F(RemoteConfigApplierTest, CompleteDocumentReachesEveryTarget) {
    const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(Doc(R"({
        "RateUsTimerDuration": 11, "FirstInterTimerDuration": 12, "RegularInterTimerDuration": 13,
        "no_ads_price": 1, "OfferPromptFrequency": 4, "EnableDebugButtons": true,
        "CustomRoomPrices": "1,2,3,4,5", "BaseRoomPrices": "6,7,8,9,10", "RoomMultipliers": "2.5",
        "BaseProcessStationPrices": "11", "BaseProcessStationMultipliers": "3.5",
        "BaseSourceStationPrice": 600, "BaseSourceStationMultipliers": "4.5",
        "RoomProcessTime": 8, "DayDuration": 2, "BottleProcessTime": 0.5, "StoneProcessTime": 0.6,
        "FoodProcessTime": 0.7, "TowelProcessTime": 0.8, "KingSuiteValue": 21, "HoneyMoonSuiteValue": 41,
        "BaseRoomValue": 6, "BaseBottleValue": 2, "BaseStoneValue": 3, "BaseFoodValue": 4, "BaseTowelValue": 5,
        "SourceProduceInterval": 0.5,
        "PlayerCapacityUpgradePrices": "101", "PlayerCapacityUpgradeAmounts": "102",
        "BookingPriceUpgradeAmounts": "103", "BookingPriceUpgradePrices": "104",
        "BellboyHirePrices": "105", "DefaultBellboySpeed": 4.25, "BellboySpeedUpgradeAmounts": "0.75",
        "BellboySpeedUpgradePrices": "106", "DefaultBellboyCapacity": 4, "BellboyCapacityUpgradeAmounts": "2",
        "BellboyCapacityUpgradePrices": "107", "IsFloorPriceEqual": false,
        "RoomFloorPrices": "201", "SpaFloorPrices": "202", "GymFloorPrices": "203", "DinerFloorPrices": "204",
        "PoolFloorPrices": "205", "UtilityProductLoadDelay": 0.3, "UtilityStateEnterDelay": 0.35,
        "UtilityHelperSpeed": 5
    })"),
                                                                      "test");
    EXPECT_EQ(report.keysTaken, 47);
    EXPECT_TRUE(report.missingKeys.empty());
    EXPECT_TRUE(report.ignored.empty());

    EXPECT_EQ(UserJourneyReporter::RateUsTimerDuration, 11);
    EXPECT_EQ(UserJourneyReporter::FirstInterTimerDuration, 12);
    EXPECT_EQ(UserJourneyReporter::RegularInterTimerDuration, 13);
    EXPECT_EQ(NoAdsUtilities::targetPrice, NoAdsUtilities::TargetPrice::P299);
    EXPECT_EQ(NoAdsUtilities::ShowFrequency, 4);
    EXPECT_TRUE(RemoteConfigManager::IsDebugMode);
    EXPECT_EQ(Unlockable::CustomRoomPrices, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Unlockable::BaseRoomPrices, (std::array<int, 5>{6, 7, 8, 9, 10}));
    EXPECT_EQ(Unlockable::RoomMultipliers[0], 2.5f);
    EXPECT_EQ(Unlockable::RoomMultipliers[1], 0.1f);
    EXPECT_EQ(Unlockable::BaseProcessStationPrices[0], 11);
    EXPECT_EQ(Unlockable::BaseProcessStationMultipliers[0], 3.5f);
    EXPECT_EQ(Unlockable::BaseSourceStationPrice, 600);
    EXPECT_EQ(Unlockable::BaseSourceStationMultipliers[0], 4.5f);
    EXPECT_EQ(Product::RoomProcessTime, 8.0f);
    EXPECT_EQ(Product::DayDuration, 2.0f);
    EXPECT_EQ(Product::BottleProcessTime, 0.5f);
    EXPECT_EQ(Product::StoneProcessTime, 0.6f);
    EXPECT_EQ(Product::FoodProcessTime, 0.7f);
    EXPECT_EQ(Product::TowelProcessTime, 0.8f);
    EXPECT_EQ(Product::KingSuiteValue, 21);
    EXPECT_EQ(Product::HoneyMoonSuiteValue, 41);
    EXPECT_EQ(Product::BaseRoomValue, 6);
    EXPECT_EQ(Product::BaseBottleValue, 2);
    EXPECT_EQ(Product::BaseStoneValue, 3);
    EXPECT_EQ(Product::BaseFoodValue, 4);
    EXPECT_EQ(Product::BaseTowelValue, 5);
    EXPECT_EQ(Product::SourceProduceInterval, 0.5f);
    EXPECT_EQ(ConfigurableManagerData::PlayerCapacityUpgradePrices[0], 101);
    EXPECT_EQ(ConfigurableManagerData::PlayerCapacityUpgrade[0], 102);
    EXPECT_EQ(ConfigurableManagerData::BookingPriceUpgradeAmount[0], 103);
    EXPECT_EQ(ConfigurableManagerData::BookingPriceUpgradePrices[0], 104);
    EXPECT_EQ(ConfigurableHrData::HirePrices[0], 105);
    EXPECT_EQ(ConfigurableHrData::DefaultSpeedAmount, 4.25f);
    EXPECT_EQ(ConfigurableHrData::SpeedUpgradeAmount[0], 0.75f);
    EXPECT_EQ(ConfigurableHrData::SpeedUpgradePrices[0], 106);
    EXPECT_EQ(ConfigurableHrData::DefaultCapacityAmount, 4);
    EXPECT_EQ(ConfigurableHrData::CapacityUpgradeAmount[0], 2);
    EXPECT_EQ(ConfigurableHrData::CapacityUpgradePrices[0], 107);
    EXPECT_FALSE(FloorPrices::IsFloorPriceEqual);
    EXPECT_EQ(FloorPrices::RoomFloorPrices[0], 201);
    EXPECT_EQ(FloorPrices::SpaFloorPrices[0], 202);
    EXPECT_EQ(FloorPrices::GymFloorPrices[0], 203);
    EXPECT_EQ(FloorPrices::DinerFloorPrices[0], 204);
    EXPECT_EQ(FloorPrices::PoolFloorPrices[0], 205);
    EXPECT_EQ(ConfigurableHelperData::UtilityProductLoadDelay, 0.3f);
    EXPECT_EQ(ConfigurableHelperData::UtilityStateEnterDelay, 0.35f);
    EXPECT_EQ(ConfigurableHelperData::UtilityHelperSpeed, 5.0f);
}

TEST_F(RemoteConfigApplierTest, ShortListChangesOnlyItsEntriesAndBadListChangesNothingSilently) {
    Engine::LogCapture log;
    const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(
        Doc(R"({"RoomFloorPrices": "111,222", "BaseRoomPrices": "100,cheap,220"})"), "t");
    EXPECT_EQ(FloorPrices::RoomFloorPrices[0], 111);
    EXPECT_EQ(FloorPrices::RoomFloorPrices[1], 222);
    EXPECT_EQ(FloorPrices::RoomFloorPrices[2], 3500);
    EXPECT_EQ(Unlockable::BaseRoomPrices, (std::array<int, 5>{100, 125, 200, 250, 300}));
    EXPECT_TRUE(IsIgnored(report, "BaseRoomPrices"));
    EXPECT_FALSE(IsIgnored(report, "RoomFloorPrices"));
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(RemoteConfigApplierTest, OfficeAndSelectorPricesHaveNoKey) {
    const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(
        Doc(R"({"HrRoomCost": 500, "ManagerRoomCost": 500, "FinanceRoomCost": 500, "FloorSelectorPrices": "9,9"})"),
        "t");
    EXPECT_EQ(Unlockable::HrRoomCost, 0);
    EXPECT_EQ(Unlockable::ManagerRoomCost, 0);
    EXPECT_EQ(Unlockable::FinanceRoomCost, 0);
    EXPECT_EQ(Unlockable::FloorPrice(0), 0);
    ASSERT_EQ(report.ignored.size(), 4u);
    EXPECT_EQ(report.ignored[0].reason, "not a key of this game's configuration");
}

TEST_F(RemoteConfigApplierTest, UnconvertibleValueKeepsTheCurrentValueWithOneWarning) {
    struct Case {
        const char* json;
        const char* line;
        bool (*kept)();  ///< The key's value is what it was before, not its default.
    };
    const Case cases[] = {
        {R"({"HoneyMoonSuiteValue": "lots"})",
         "Remote config from cdn: key \"HoneyMoonSuiteValue\": \"lots\" is not a whole number in the 32-bit "
         "range; "
         "keeping 40",
         [] { return Product::HoneyMoonSuiteValue == 40; }},
        {R"({"KingSuiteValue": 2.5})",
         "Remote config from cdn: key \"KingSuiteValue\": 2.5 is not a whole number in the 32-bit range; "
         "keeping 21",
         [] { return Product::KingSuiteValue == 21; }},
        {R"({"DayDuration": true})",
         "Remote config from cdn: key \"DayDuration\": true is not a number in single-precision range; "
         "keeping 1.75",
         [] { return Product::DayDuration == 1.75f; }},
        {R"({"DayDuration": "1,5"})",
         "Remote config from cdn: key \"DayDuration\": \"1,5\" is not a number in single-precision range; "
         "keeping "
         "1.75",
         [] { return Product::DayDuration == 1.75f; }},
        {R"({"IsFloorPriceEqual": "yes"})",
         "Remote config from cdn: key \"IsFloorPriceEqual\": \"yes\" is not a truth value; keeping false",
         [] { return !FloorPrices::IsFloorPriceEqual; }},
        {R"({"no_ads_price": "three"})",
         "Remote config from cdn: key \"no_ads_price\": \"three\" is not a whole number in the 32-bit range; "
         "the "
         "current value stays",
         [] { return NoAdsUtilities::targetPrice == NoAdsUtilities::TargetPrice::P499; }},
    };
    for (const Case& c : cases) {
        // Values that differ from both the built-in value and the default.
        Product::KingSuiteValue = 21;
        Product::DayDuration = 1.75f;
        FloorPrices::IsFloorPriceEqual = false;
        NoAdsUtilities::targetPrice = NoAdsUtilities::TargetPrice::P499;
        Product::HoneyMoonSuiteValue = 40;
        Engine::LogCapture log;
        const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(Doc(c.json), "cdn");
        ASSERT_EQ(log.Records().size(), 1u) << c.json;
        EXPECT_EQ(log.Records()[0].message, c.line);
        EXPECT_EQ(log.Records()[0].level, Engine::LogLevel::Warning);
        EXPECT_EQ(report.ignored.size(), 1u) << c.json;
        EXPECT_TRUE(c.kept()) << c.json;
    }
}

TEST_F(RemoteConfigApplierTest, NoAdsPriceChoosesTheProductAndOtherValuesLeaveIt) {
    RemoteConfigApplier::Apply(Doc(R"({"no_ads_price": 3})"), "t");
    EXPECT_EQ(NoAdsUtilities::targetPrice, NoAdsUtilities::TargetPrice::P499);
    const RemoteConfigApplyReport report = RemoteConfigApplier::Apply(Doc(R"({"no_ads_price": 7})"), "t");
    EXPECT_EQ(NoAdsUtilities::targetPrice, NoAdsUtilities::TargetPrice::P499);
    ASSERT_TRUE(IsIgnored(report, "no_ads_price"));
    EXPECT_EQ(report.ignored[0].reason, "7 is not a price point (1, 2 or 3); the current value stays");
    RemoteConfigApplier::Apply(Doc("{}"), "t");  // the default 2
    EXPECT_EQ(NoAdsUtilities::targetPrice, NoAdsUtilities::TargetPrice::P399);
}

TEST_F(RemoteConfigApplierTest, ValuesMayComeAsTextsAndListsAsNumbers) {
    RemoteConfigApplier::Apply(
        Doc(R"({"KingSuiteValue": " 30 ", "DayDuration": "2.5", "EnableDebugButtons": "TRUE",
                                       "BellboyHirePrices": 500, "RoomMultipliers": 0.25})"),
        "t");
    EXPECT_EQ(Product::KingSuiteValue, 30);
    EXPECT_EQ(Product::DayDuration, 2.5f);
    EXPECT_TRUE(RemoteConfigManager::IsDebugMode);
    EXPECT_EQ(ConfigurableHrData::HirePrices[0], 500);
    EXPECT_EQ(ConfigurableHrData::HirePrices[1], 2000);
    EXPECT_EQ(Unlockable::RoomMultipliers[0], 0.25f);
}

TEST_F(RemoteConfigApplierTest, LongerListAppliesItsFirstPiecesAndReportsTheRest) {
    const RemoteConfigApplyReport report =
        RemoteConfigApplier::Apply(Doc(R"({"BellboySpeedUpgradeAmounts": "1,2,3,4,5"})"), "t");
    EXPECT_EQ(ConfigurableHrData::SpeedUpgradeAmount, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
    ASSERT_EQ(report.ignored.size(), 1u);
    EXPECT_EQ(report.ignored[0].reason, "3 entries set; 2 pieces beyond the table's length ignored");
    EXPECT_EQ(report.keysTaken, 1);
}

}  // namespace
}  // namespace Halcyra::RemoteSet
