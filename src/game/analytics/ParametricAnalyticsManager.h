#pragma once

#include <string>

#include "engine/sdk/PublisherSdk.h"
#include "game/core/FloorType.h"
#include "game/core/RoomType.h"
#include "game/core/UnlockType.h"

namespace Halcyra::Analytics {

/// The game's progress events, one operation per event, each sent with "CurrentLevel".
/// Holds the journey events for now; the other progress events join as their systems do.
class ParametricAnalyticsManager {
public:
    ParametricAnalyticsManager() = delete;

    /// "journey_started": "id" (text), "value" (cumulative money), "level_id".
    static void LogJourneyStarted(const std::string& id);
    /// "journey_completed": "id" (text), "journey_duration" (whole seconds, halves to even),
    /// "levelId", "value".
    static void LogJourneyCompleted(const std::string& id, double journeyDuration);
    /// "floor_build_completed": "floorNumber", "floorType" (its name), "unlockType" ("Currency"
    /// or "Ads") and, for money only, "value".
    static void LogFloorBuilt(int floorNumber, GamePlay::FloorSystem::FloorType floorType,
                              GamePlay::UnlockSystem::UnlockType unlockType);
    /// "elevator_unlocked": "floorNumber" (int), "fromFloor" (text: "fromFloor" when the stop's
    /// own zone opened it, "fromUI" from the elevator panel).
    static void LogElevatorUnlock(int floorNumber, const std::string& fromFloor);
    /// "room_unlocked": "floorNumber", "roomNumber", "roomType" (member name), "unlockType".
    static void LogRoomUnlock(int floorNumber, int roomNumber, GamePlay::RoomSystem::RoomType roomType,
                              GamePlay::UnlockSystem::UnlockType unlockType);
    /// "process_station_unlocked": "stationNumber" (int), "floorNumber" (text), "floorType" (its
    /// name), "unlockType" ("Ads" under a video zone, else "Currency").
    static void LogProcessStation(int stationNumber, int floorNumber,
                                  GamePlay::FloorSystem::FloorType floorType,
                                  GamePlay::UnlockSystem::UnlockType unlockType);
    /// "source_station_unlocked": "floorNumber" (text), "floorType" (its name).
    static void LogSourceStation(int floorNumber, GamePlay::FloorSystem::FloorType floorType);
    /// "hired_utility_helper": "floorNumber" (int), "helperNumber" (int), "floorType" (its name).
    static void LogUtilityHelperHire(int floorNumber, int helperNumber,
                                     GamePlay::FloorSystem::FloorType floorType);
    /// Adds "value" = "CumulativeMoney".
    static void AddCumMoneyToParam(Engine::AnalyticsParams& params);
};

}  // namespace Halcyra::Analytics
