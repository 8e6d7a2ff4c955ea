/*
 * Checks what the analytics calls hand to the publisher SDK and the attribution SDK. A test makes
 * a call, takes the newest recorded event and compares it as one line of text holding name, level
 * and parameters. The stored level and money feed those events, so the fixture writes both to the
 * player prefs before a test runs. The prefs and the two SDK records are shared by the whole
 * process, and the fixture empties them before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/AttributionBuildSettings.h"
#include "game/analytics/ParametricAnalyticsManager.h"

namespace Halcyra::Analytics {
namespace {

using Engine::AnalyticsEvent;
using FloorType = GamePlay::FloorSystem::FloorType;
using UnlockType = GamePlay::UnlockSystem::UnlockType;
using HrUpgradeType = GamePlay::HotelManagement::HrOffice::HrUpgradeType;
using PAM = ParametricAnalyticsManager;

class ParametricAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        // DeleteAll comes before the two SetInt calls, which it would otherwise wipe. Level 7
        // comes back as "@7" in the expected shapes, and 1234 as the value parameter.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PublisherSdk::Reset();
        Engine::AttributionSdk::Reset();
        Engine::PlayerPrefs::SetInt(Zember::Ostrin::PlayerPrefKeys::Key::CurrentLevel, 7);
        Engine::PlayerPrefs::SetInt(Zember::Ostrin::PlayerPrefKeys::Key::CumulativeMoney, 1234);
    }
    void TearDown() override {
        // Clears up again so that the level, the money and the recorded events do not reach the
        // next suite in the same process.
        Engine::PublisherSdk::Reset();
        Engine::AttributionSdk::Reset();
        Engine::PlayerPrefs::DeleteAll();
    }
    // Returns the newest event. At least one must have been sent since the reset, as back() on an
    // empty list is undefined.
    static AnalyticsEvent Last() { return Engine::PublisherSdk::Events().back(); }
};

// Each parameter written as name=kind:value, in the order sent.
std::string Shape(const AnalyticsEvent& e) {
    // The level is a field of the event and not one of its parameters, so it is written apart,
    // after an @.
    std::string out = e.name + " @" + std::to_string(e.level);
    for (const auto& p : e.params.entries()) {
        out += " " + p.name + "=";
        // A variant holds one alternative at a time, so at most one of these tests adds text. The
        // kind is part of the shape so that a floor number sent as int:6 does not pass for text:6.
        if (const int* i = std::get_if<int>(&p.value)) out += "int:" + std::to_string(*i);
        // The cast cuts off the fraction. A duration of 3.5 is still expected as 4 and one of 2.5
        // as 2, so the sender has to round before the event is recorded, with halves going to the
        // even number.
        if (const double* d = std::get_if<double>(&p.value))
            out += "double:" + std::to_string(static_cast<int>(*d));
        if (const std::string* t = std::get_if<std::string>(&p.value)) out += "text:" + *t;
    }
    return out;
}

TEST_F(ParametricAnalytics, EveryEventHasItsNameParametersAndKinds) {
    struct Case {
        std::function<void()> send;
        const char* shape;
    };
    // The sends are lambdas so that one loop can run calls with different signatures. The kinds
    // are pinned even where they differ between events: floorNumber is an int for a built floor
    // but text for the two station events. A floor paid with currency carries value=int:1234,
    // while the same event paid with a video leaves the value out.
    const Case cases[] = {
        {[] { PAM::LogFloorBuilt(4, FloorType::SPA, UnlockType::Currency); },
         "floor_build_completed @7 floorNumber=int:4 floorType=text:SPA unlockType=text:Currency "
         "value=int:1234"},
        {[] { PAM::LogFloorBuilt(4, FloorType::ROOMS, UnlockType::Ads); },
         "floor_build_completed @7 floorNumber=int:4 floorType=text:ROOMS unlockType=text:Ads"},
        {[] { PAM::LogElevatorUnlock(3, "fromUI"); },
         "elevator_unlocked @7 floorNumber=int:3 fromFloor=text:fromUI"},
        {[] { PAM::LogRoomUnlock(2, 5, GamePlay::RoomSystem::RoomType::KingSuite, UnlockType::Ads); },
         "room_unlocked @7 floorNumber=int:2 roomNumber=int:5 roomType=text:KingSuite unlockType=text:Ads"},
        {[] { PAM::LogDepartmentUnlock("HrController"); },
         "department_unlocked @7 departmentType=text:HrController value=int:1234"},
        {[] { PAM::LogEnteredDepartment("FinanceController"); },
         "entered_department @7 departmentType=text:FinanceController"},
        {[] { PAM::LogCollectAllMoney(560); }, "collect_all_money @7 moneyAmount=int:560 value=int:1234"},
        {[] { PAM::LogProcessStation(2, 6, FloorType::POOL, UnlockType::Ads); },
         "process_station_unlocked @7 stationNumber=int:2 floorNumber=text:6 floorType=text:POOL "
         "unlockType=text:Ads"},
        {[] { PAM::LogSourceStation(6, FloorType::GYM); },
         "source_station_unlocked @7 floorNumber=text:6 floorType=text:GYM"},
        {[] { PAM::LogBellboyHire(3, UnlockType::Currency); },
         "hired_bellboy @7 hiringCount=text:3 unlockType=text:Currency"},
        {[] { PAM::LogHrUpgrade(HrUpgradeType::Capacity, 2, UnlockType::Ads); },
         "upgraded_bellboy @7 hrUpgradeType=text:Capacity upgradeCount=int:2 unlockType=text:Ads"},
        {[] { PAM::LogHrUpgrade(HrUpgradeType::Speed, 0, UnlockType::Currency); },
         "upgraded_bellboy @7 hrUpgradeType=text:Speed upgradeCount=int:0 unlockType=text:Currency"},
        {[] { PAM::LogUtilityHelperHire(8, 1, FloorType::DINER); },
         "hired_utility_helper @7 floorNumber=int:8 helperNumber=int:1 floorType=text:DINER"},
        {[] { PAM::LogPlayerCapacityUpgrade(4, UnlockType::Currency); },
         "player_capacity_upgraded @7 upgradeLevel=text:4 unlockType=text:Currency"},
        {[] { PAM::LogBookingPriceUpgrade(1, UnlockType::Ads); },
         "booking_price_upgraded @7 upgradeLevel=text:1 unlockType=text:Ads"},
        {[] { PAM::LogJourneyStarted("004"); },
         "journey_started @7 id=text:004 value=int:1234 level_id=int:7"},
        {[] { PAM::LogJourneyCompleted("004", 2.5); },
         "journey_completed @7 id=text:004 journey_duration=double:2 levelId=int:7 value=int:1234"},
        {[] { PAM::LogJourneyCompleted("004", 3.5); },
         "journey_completed @7 id=text:004 journey_duration=double:4 levelId=int:7 value=int:1234"},
    };
    // Each shape is compared directly after its send, while that event is still the newest.
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(Shape(Last()), c.shape);
    }
    for (const Case& c : cases) {
        // The event name is what stands before the first space, so "elevator_unlocked @7 ..."
        // gives "elevator_unlocked".
        const std::string name = std::string(c.shape).substr(0, std::string(c.shape).find(' '));
        EXPECT_NE(std::find(PAM::kEventNames.begin(), PAM::kEventNames.end(), name), PAM::kEventNames.end())
            << name << " is listed for the script fields";
    }
}

// These events come from the framework class, yet carry the same stored level 7. Where no
// parameters are expected, the shape must end after the level.
TEST_F(ParametricAnalytics, FrameworkEventsUseTheirFixedNames) {
    using Zember::Ostrin::Analytics::AnalyticsManager;
    AnalyticsManager::LogFTUEFirstSequenceCompleted();
    EXPECT_EQ(Shape(Last()), "ftue_first_sequence_completed @7");
    AnalyticsManager::LogWholeFTUECompleted();
    EXPECT_EQ(Shape(Last()), "whole_ftue_completed @7");
    AnalyticsManager::LogHotelNameClicked();
    EXPECT_EQ(Shape(Last()), "hotel_name_clicked @7");
    AnalyticsManager::LogHotelNameTaken();
    EXPECT_EQ(Shape(Last()), "hotel_name_taken @7");
    // The prompt name goes into the middle of the event name and the flag picks the ending: false
    // gives nothanks, true gives collected.
    AnalyticsManager::LogPromptNoAds("NoAdsPrompt", false);
    EXPECT_EQ(Shape(Last()), "prompt_NoAdsPrompt_nothanks @7");
    AnalyticsManager::LogPromptNoAds("NoAdsPrompt", true);
    EXPECT_EQ(Shape(Last()), "prompt_NoAdsPrompt_collected @7");
    AnalyticsManager::LogIAPEvents(AnalyticsManager::IapItemStatus::iap_payment_failed,
                                   Engine::AnalyticsParams().Set("item_name", "noads"));
    EXPECT_EQ(Shape(Last()), "iap_payment_failed @7 item_name=text:noads");
}

TEST_F(ParametricAnalytics, OnlyTheMilestoneFloorsTrackAnAttributionEvent) {
    // Twenty-five builds give five tokens. Floors next to a milestone, such as 4 and 25, must add
    // nothing.
    for (int floor = 1; floor <= 25; ++floor)
        PAM::LogFloorBuilt(floor, FloorType::ROOMS, UnlockType::Currency);
    std::vector<std::string> tokens;
    for (const auto& e : Engine::AttributionSdk::Events()) tokens.push_back(e.token);
    const std::vector<std::string> expected{
        std::string(AttributionBuildSettings::kFloor3), std::string(AttributionBuildSettings::kFloor5),
        std::string(AttributionBuildSettings::kFloor10), std::string(AttributionBuildSettings::kFloor15),
        std::string(AttributionBuildSettings::kFloor24)};
    // The whole list is compared, so a missing, extra or repeated token fails, and so does a wrong
    // order.
    EXPECT_EQ(tokens, expected);
    // A video-built milestone floor tracks it too: the milestone is the floor, not the payment.
    PAM::LogFloorBuilt(5, FloorType::SPA, UnlockType::Ads);
    // Five from the loop plus this one: floor 5 is tracked again although it was already built
    // once.
    EXPECT_EQ(Engine::AttributionSdk::Count(), 6);
}

}  // namespace
}  // namespace Halcyra::Analytics
