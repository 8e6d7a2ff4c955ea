#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/sdk/PublisherSdk.h"
#include "game/core/FloorType.h"
#include "game/core/HrUpgradeType.h"
#include "game/core/RoomType.h"
#include "game/core/UnlockType.h"

namespace Halcyra::Analytics {

/// The game's progress events, one operation per event, each sent with "CurrentLevel" as its
/// level. Names, parameter names and kinds reach the analytics service as they stand here;
/// counts and levels that the service takes as texts are written in plain decimal.
class ParametricAnalyticsManager {
public:
    ParametricAnalyticsManager() = delete;

    /// Every event name sent through this class.
    static constexpr std::array<std::string_view, 15> kEventNames{
        "floor_build_completed",    "elevator_unlocked",       "room_unlocked",
        "department_unlocked",      "entered_department",      "collect_all_money",
        "process_station_unlocked", "source_station_unlocked", "hired_bellboy",
        "upgraded_bellboy",         "hired_utility_helper",    "player_capacity_upgraded",
        "booking_price_upgraded",   "journey_started",         "journey_completed"};

    using FloorType = GamePlay::FloorSystem::FloorType;
    using UnlockType = GamePlay::UnlockSystem::UnlockType;
    using HrUpgradeType = GamePlay::HotelManagement::HrOffice::HrUpgradeType;

    /// "floor_build_completed": "floorNumber" int, "floorType" text (member name), "unlockType"
    /// text and, for money only, "value". Floors 3, 5, 10, 15 and 24 also track their
    /// attribution milestone.
    static void LogFloorBuilt(int floorNumber, FloorType floorType, UnlockType unlockType);
    /// "elevator_unlocked": "floorNumber" int, "fromFloor" text ("fromFloor" from the stop's
    /// own zone, "fromUI" from the elevator panel).
    static void LogElevatorUnlock(int floorNumber, const std::string& fromFloor);
    /// "room_unlocked": "floorNumber" int, "roomNumber" int, "roomType" text, "unlockType" text.
    static void LogRoomUnlock(int floorNumber, int roomNumber, GamePlay::RoomSystem::RoomType roomType,
                              UnlockType unlockType);
    /// "department_unlocked": "departmentType" text ("ManagerController", "HrController",
    /// "FinanceController"), "value".
    static void LogDepartmentUnlock(const std::string& departmentType);
    /// "entered_department": "departmentType" text.
    static void LogEnteredDepartment(const std::string& departmentType);
    /// "collect_all_money": "moneyAmount" int (the hotel's total before collection), "value".
    static void LogCollectAllMoney(int moneyAmount);
    /// "process_station_unlocked": "stationNumber" int, "floorNumber" text, "floorType" text,
    /// "unlockType" text ("Ads" inside an ad-gated zone).
    static void LogProcessStation(int stationNumber, int floorNumber, FloorType floorType,
                                  UnlockType unlockType);
    /// "source_station_unlocked": "floorNumber" text, "floorType" text.
    static void LogSourceStation(int floorNumber, FloorType floorType);
    /// "hired_bellboy": "hiringCount" text (bellboys hired before this one), "unlockType" text.
    static void LogBellboyHire(int hiringCount, UnlockType unlockType);
    /// "upgraded_bellboy": "hrUpgradeType" text ("Speed", "Capacity"), "upgradeCount" int (the
    /// level before the upgrade), "unlockType" text.
    static void LogHrUpgrade(HrUpgradeType hrUpgradeType, int upgradeCount, UnlockType unlockType);
    /// "hired_utility_helper": "floorNumber" int, "helperNumber" int, "floorType" text.
    static void LogUtilityHelperHire(int floorNumber, int helperNumber, FloorType floorType);
    /// "player_capacity_upgraded": "upgradeLevel" text (the level before), "unlockType" text.
    static void LogPlayerCapacityUpgrade(int upgradeLevel, UnlockType unlockType);
    /// "booking_price_upgraded": "upgradeLevel" text (the level before), "unlockType" text.
    static void LogBookingPriceUpgrade(int upgradeLevel, UnlockType unlockType);
    /// "journey_started": "id" text, "value", "level_id" int.
    static void LogJourneyStarted(const std::string& id);
    /// "journey_completed": "id" text, "journey_duration" double (whole seconds, halves to
    /// even), "levelId" int, "value".
    static void LogJourneyCompleted(const std::string& id, double journeyDuration);
    /// Adds "value" = "CumulativeMoney" (int).
    static void AddCumMoneyToParam(Engine::AnalyticsParams& params);

    /// "Ads" or "Currency".
    static const char* UnlockTypeName(UnlockType unlockType);
};

}  // namespace Halcyra::Analytics
