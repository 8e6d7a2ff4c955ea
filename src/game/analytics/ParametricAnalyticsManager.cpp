/*
 * Turns progress steps of the game into named analytics events. Each Log method fills a parameter
 * set and passes it to Send, which adds the current level and hands the event to the publisher
 * SDK; a built floor may also be tracked with the attribution SDK. The level and the cumulative
 * money are read during the call, so callers log at the moment whose values they want reported.
 * Nothing is stored here, and a repeated call sends a repeated event.
 */
#include "game/analytics/ParametricAnalyticsManager.h"

#include <cmath>

#include "engine/sdk/AttributionSdk.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/AttributionBuildSettings.h"

namespace Halcyra::Analytics {
namespace {

using Zember::Ostrin::PlayerPrefKeys;

// The level is read when the event is sent, not passed by the caller: an event logged after a
// level change carries the new level.
void Send(const char* name, const Engine::AnalyticsParams& params) {
    Engine::PublisherSdk::LogEvent(name, PlayerPrefKeys::CurrentLevel(), params);
}

}  // namespace

// Tests for Ads alone, so an enumerator added later would be reported as "Currency" until it gets
// its own branch.
const char* ParametricAnalyticsManager::UnlockTypeName(UnlockType unlockType) {
    return unlockType == UnlockType::Ads ? "Ads" : "Currency";
}

// Writes into the caller's set under the key "value". The total is read here, so a change to it
// shows in the event only if it was made before the call.
void ParametricAnalyticsManager::AddCumMoneyToParam(Engine::AnalyticsParams& params) {
    params.Set("value", Zember::Ostrin::Economy::GameEconomy::CumulativeMoney());
}

void ParametricAnalyticsManager::LogFloorBuilt(int floorNumber, FloorType floorType, UnlockType unlockType) {
    Engine::AnalyticsParams params;
    params.Set("floorNumber", floorNumber);
    params.Set("floorType", GamePlay::FloorSystem::ToString(floorType));
    params.Set("unlockType", UnlockTypeName(unlockType));
    // A floor opened by an advert goes out without "value", so readers of the event must treat
    // that key as optional.
    if (unlockType == UnlockType::Currency) AddCumMoneyToParam(params);
    Send("floor_build_completed", params);
    // An empty token means the floor has no milestone, and only the analytics event is sent for
    // it. The view is copied into an owned string for the attribution event.
    if (const std::string_view token = AttributionBuildSettings::FloorToken(floorNumber); !token.empty())
        Engine::AttributionSdk::TrackEvent({std::string(token), std::nullopt, {}});
}

void ParametricAnalyticsManager::LogElevatorUnlock(int floorNumber, const std::string& fromFloor) {
    Send("elevator_unlocked",
         Engine::AnalyticsParams().Set("floorNumber", floorNumber).Set("fromFloor", fromFloor));
}

// Carries no cumulative money, even when the unlock was paid with currency; LogFloorBuilt differs
// there.
void ParametricAnalyticsManager::LogRoomUnlock(int floorNumber, int roomNumber,
                                               GamePlay::RoomSystem::RoomType roomType,
                                               UnlockType unlockType) {
    Send("room_unlocked", Engine::AnalyticsParams()
                              .Set("floorNumber", floorNumber)
                              .Set("roomNumber", roomNumber)
                              .Set("roomType", GamePlay::RoomSystem::ToString(roomType))
                              .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogDepartmentUnlock(const std::string& departmentType) {
    Engine::AnalyticsParams params;
    params.Set("departmentType", departmentType);
    AddCumMoneyToParam(params);
    Send("department_unlocked", params);
}

void ParametricAnalyticsManager::LogEnteredDepartment(const std::string& departmentType) {
    Send("entered_department", Engine::AnalyticsParams().Set("departmentType", departmentType));
}

// Two separate amounts: the caller supplies "moneyAmount", while "value" is the cumulative total
// read during this call.
void ParametricAnalyticsManager::LogCollectAllMoney(int moneyAmount) {
    Engine::AnalyticsParams params;
    params.Set("moneyAmount", moneyAmount);
    AddCumMoneyToParam(params);
    Send("collect_all_money", params);
}

// The floor number goes out as text and the station number as a number: floor 7, station 2 gives
// "7" and 2. LogFloorBuilt sends the same "floorNumber" key as a number, so keep each event's kind
// when editing.
void ParametricAnalyticsManager::LogProcessStation(int stationNumber, int floorNumber, FloorType floorType,
                                                   UnlockType unlockType) {
    Send("process_station_unlocked", Engine::AnalyticsParams()
                                         .Set("stationNumber", stationNumber)
                                         .Set("floorNumber", std::to_string(floorNumber))
                                         .Set("floorType", GamePlay::FloorSystem::ToString(floorType))
                                         .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogSourceStation(int floorNumber, FloorType floorType) {
    Send("source_station_unlocked", Engine::AnalyticsParams()
                                        .Set("floorNumber", std::to_string(floorNumber))
                                        .Set("floorType", GamePlay::FloorSystem::ToString(floorType)));
}

void ParametricAnalyticsManager::LogBellboyHire(int hiringCount, UnlockType unlockType) {
    Send("hired_bellboy", Engine::AnalyticsParams()
                              .Set("hiringCount", std::to_string(hiringCount))
                              .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogHrUpgrade(HrUpgradeType hrUpgradeType, int upgradeCount,
                                              UnlockType unlockType) {
    Send("upgraded_bellboy",
         Engine::AnalyticsParams()
             .Set("hrUpgradeType", std::string(GamePlay::HotelManagement::HrOffice::ToString(hrUpgradeType)))
             .Set("upgradeCount", upgradeCount)
             .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogUtilityHelperHire(int floorNumber, int helperNumber,
                                                      FloorType floorType) {
    Send("hired_utility_helper", Engine::AnalyticsParams()
                                     .Set("floorNumber", floorNumber)
                                     .Set("helperNumber", helperNumber)
                                     .Set("floorType", GamePlay::FloorSystem::ToString(floorType)));
}

void ParametricAnalyticsManager::LogPlayerCapacityUpgrade(int upgradeLevel, UnlockType unlockType) {
    Send("player_capacity_upgraded", Engine::AnalyticsParams()
                                         .Set("upgradeLevel", std::to_string(upgradeLevel))
                                         .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogBookingPriceUpgrade(int upgradeLevel, UnlockType unlockType) {
    Send("booking_price_upgraded", Engine::AnalyticsParams()
                                       .Set("upgradeLevel", std::to_string(upgradeLevel))
                                       .Set("unlockType", UnlockTypeName(unlockType)));
}

void ParametricAnalyticsManager::LogJourneyStarted(const std::string& id) {
    Engine::AnalyticsParams params;
    params.Set("id", id);
    AddCumMoneyToParam(params);
    // The level travels twice, as this parameter and as the level Send attaches. The key is
    // spelled "level_id" here and "levelId" in LogJourneyCompleted.
    params.Set("level_id", PlayerPrefKeys::CurrentLevel());
    Send("journey_started", params);
}

void ParametricAnalyticsManager::LogJourneyCompleted(const std::string& id, double journeyDuration) {
    Engine::AnalyticsParams params;
    params.Set("id", id);
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    params.Set("journey_duration", std::nearbyint(journeyDuration));
    params.Set("levelId", PlayerPrefKeys::CurrentLevel());
    AddCumMoneyToParam(params);
    Send("journey_completed", params);
}

}  // namespace Halcyra::Analytics
