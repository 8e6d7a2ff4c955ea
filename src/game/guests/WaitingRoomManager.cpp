#include "game/guests/WaitingRoomManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"

namespace Halcyra::GamePlay::Guests {

void WaitingRoomManager::Awake() {
    availableWaitingPlaces = waitingPlaces;
    availableStandingSpots = standingSpots;
}

RoomSystem::RestPlace WaitingRoomManager::GetAvailableRestPlace() {
    if (!availableWaitingPlaces.empty()) {
        RoomSystem::RestPlace first = availableWaitingPlaces.front();
        availableWaitingPlaces.erase(availableWaitingPlaces.begin());
        return first;
    }
    if (waitingPlaces.empty()) return {};
    // A lobby with fewer seats than the block shares its last fifteen instead of reading past its end.
    const int count = static_cast<int>(waitingPlaces.size());
    const int last = std::min(kGuaranteeLast, count - 1);
    const int first = std::max(0, std::min(kGuaranteeFirst, last - (kGuaranteeLast - kGuaranteeFirst)));
    Engine::Log::Info("Entered Guarantee Block");
    return waitingPlaces[static_cast<std::size_t>(Engine::Random::Range(first, last + 1))];
}

void WaitingRoomManager::EmptyLastRestPlace(const RoomSystem::RestPlace& place) {
    // A shared fallback seat comes back once per sharer; listing it twice would hand it out twice.
    if (std::find(availableWaitingPlaces.begin(), availableWaitingPlaces.end(), place) !=
        availableWaitingPlaces.end())
        return;
    availableWaitingPlaces.push_back(place);
}

Engine::Transform* WaitingRoomManager::TakeStandingSpot() {
    while (!availableStandingSpots.empty()) {
        Engine::Transform* spot = availableStandingSpots.front().get();
        availableStandingSpots.erase(availableStandingSpots.begin());
        if (spot) return spot;
    }
    return nullptr;
}

void WaitingRoomManager::ReturnStandingSpot(Engine::Transform* spot) {
    if (!spot) return;
    for (const auto& free : availableStandingSpots)
        if (free.get() == spot) return;
    availableStandingSpots.emplace_back(spot);
}

}  // namespace Halcyra::GamePlay::Guests
