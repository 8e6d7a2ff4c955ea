#include "game/analytics/ParametricAnalyticsManager.h"

#include <cmath>

#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"

namespace Halcyra::Analytics {

using Zember::Ostrin::PlayerPrefKeys;

void ParametricAnalyticsManager::AddCumMoneyToParam(Engine::AnalyticsParams& params) {
    params.Set("value", Zember::Ostrin::Economy::GameEconomy::CumulativeMoney());
}

void ParametricAnalyticsManager::LogJourneyStarted(const std::string& id) {
    Engine::AnalyticsParams params;
    params.Set("id", id);
    AddCumMoneyToParam(params);
    const int level = PlayerPrefKeys::CurrentLevel();
    params.Set("level_id", level);
    Engine::PublisherSdk::LogEvent("journey_started", level, params);
}

void ParametricAnalyticsManager::LogJourneyCompleted(const std::string& id, double journeyDuration) {
    Engine::AnalyticsParams params;
    params.Set("id", id);
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    params.Set("journey_duration", std::nearbyint(journeyDuration));
    const int level = PlayerPrefKeys::CurrentLevel();
    params.Set("levelId", level);
    AddCumMoneyToParam(params);
    Engine::PublisherSdk::LogEvent("journey_completed", level, params);
}

void ParametricAnalyticsManager::LogElevatorUnlock(int floorNumber, const std::string& fromFloor) {
    Engine::AnalyticsParams params;
    params.Set("floorNumber", floorNumber);
    params.Set("fromFloor", fromFloor);
    Engine::PublisherSdk::LogEvent("elevator_unlocked", PlayerPrefKeys::CurrentLevel(), params);
}

void ParametricAnalyticsManager::LogRoomUnlock(int floorNumber, int roomNumber,
                                               GamePlay::RoomSystem::RoomType roomType,
                                               GamePlay::UnlockSystem::UnlockType unlockType) {
    Engine::AnalyticsParams params;
    params.Set("floorNumber", floorNumber);
    params.Set("roomNumber", roomNumber);
    params.Set("roomType", GamePlay::RoomSystem::ToString(roomType));
    params.Set("unlockType", unlockType == GamePlay::UnlockSystem::UnlockType::Ads ? "Ads" : "Currency");
    Engine::PublisherSdk::LogEvent("room_unlocked", PlayerPrefKeys::CurrentLevel(), params);
}

}  // namespace Halcyra::Analytics

namespace Halcyra::Analytics {

void ParametricAnalyticsManager::LogFloorBuilt(int floorNumber, GamePlay::FloorSystem::FloorType floorType,
                                               GamePlay::UnlockSystem::UnlockType unlockType) {
    using GamePlay::UnlockSystem::UnlockType;
    Engine::AnalyticsParams params;
    params.Set("floorNumber", floorNumber);
    params.Set("floorType", GamePlay::FloorSystem::ToString(floorType));
    params.Set("unlockType", std::string(unlockType == UnlockType::Ads ? "Ads" : "Currency"));
    if (unlockType == UnlockType::Currency) AddCumMoneyToParam(params);
    Engine::PublisherSdk::LogEvent("floor_build_completed", PlayerPrefKeys::CurrentLevel(), params);
}

}  // namespace Halcyra::Analytics

namespace Halcyra::Analytics {

void ParametricAnalyticsManager::LogProcessStation(int stationNumber, int floorNumber,
                                                   GamePlay::FloorSystem::FloorType floorType,
                                                   GamePlay::UnlockSystem::UnlockType unlockType) {
    Engine::AnalyticsParams params;
    params.Set("stationNumber", stationNumber);
    params.Set("floorNumber", std::to_string(floorNumber));
    params.Set("floorType", GamePlay::FloorSystem::ToString(floorType));
    params.Set("unlockType",
               std::string(unlockType == GamePlay::UnlockSystem::UnlockType::Ads ? "Ads" : "Currency"));
    Engine::PublisherSdk::LogEvent("process_station_unlocked", PlayerPrefKeys::CurrentLevel(), params);
}

void ParametricAnalyticsManager::LogSourceStation(int floorNumber,
                                                  GamePlay::FloorSystem::FloorType floorType) {
    Engine::AnalyticsParams params;
    params.Set("floorNumber", std::to_string(floorNumber));
    params.Set("floorType", GamePlay::FloorSystem::ToString(floorType));
    Engine::PublisherSdk::LogEvent("source_station_unlocked", PlayerPrefKeys::CurrentLevel(), params);
}

void ParametricAnalyticsManager::LogUtilityHelperHire(int floorNumber, int helperNumber,
                                                      GamePlay::FloorSystem::FloorType floorType) {
    Engine::AnalyticsParams params;
    params.Set("floorNumber", floorNumber);
    params.Set("helperNumber", helperNumber);
    params.Set("floorType", GamePlay::FloorSystem::ToString(floorType));
    Engine::PublisherSdk::LogEvent("hired_utility_helper", PlayerPrefKeys::CurrentLevel(), params);
}

}  // namespace Halcyra::Analytics
