#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/rooms/RestPlace.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay::Guests {

/// Hands out the lobby's seats to leaders who wait for their luggage to be taken, and the
/// standing spots where the other members of their groups wait.
class WaitingRoomManager : public Zember::Ostrin::Singleton<WaitingRoomManager> {
public:
    /// The fallback when every seat is taken: one of these entries, shared.
    static constexpr int kGuaranteeFirst = 40;
    static constexpr int kGuaranteeLast = 54;

    std::vector<RoomSystem::RestPlace> waitingPlaces;  ///< Every lobby seat.
    /// Free seats in the order they are handed out; a copy of waitingPlaces at creation.
    std::vector<RoomSystem::RestPlace> availableWaitingPlaces;

    /// Where members who are not leaders wait, each on a spot of its own.
    std::vector<Engine::Handle<Engine::Transform>> standingSpots;
    /// Free standing spots in the order they are handed out; a copy of standingSpots at creation.
    std::vector<Engine::Handle<Engine::Transform>> availableStandingSpots;

    void Awake() override;
    /// The first free seat; with none free, a random one of entries 40 to 54 (of the last
    /// ones when the lobby has fewer), taken twice, and "Entered Guarantee Block".
    RoomSystem::RestPlace GetAvailableRestPlace();
    /// Freed seats go to the back of the queue.
    void EmptyLastRestPlace(const RoomSystem::RestPlace& place);
    /// The first free standing spot, taken; null when every one is taken.
    Engine::Transform* TakeStandingSpot();
    /// A freed spot goes to the back of the queue; null and a spot already free do nothing.
    void ReturnStandingSpot(Engine::Transform* spot);
};

}  // namespace Halcyra::GamePlay::Guests
