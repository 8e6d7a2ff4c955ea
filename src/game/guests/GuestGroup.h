#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/StackUser.h"

namespace Engine {
class Transform;
}
namespace Halcyra::GamePlay::RoomSystem {
class Room;
}

namespace Halcyra::GamePlay::Guests {

class Guest;

/// The guests who arrive together (one instantiated template): they share one room and one
/// piece of luggage, the leader's, and follow whoever carries it.
class GuestGroup : public Engine::Component {
public:
    static constexpr float kPorterFollowSpeed = 7.0f;   ///< Behind the porter (units/s).
    static constexpr float kBellBoyFollowSpeed = 4.0f;  ///< Behind a bellboy (units/s).

    std::vector<Engine::Handle<Guest>> guests;  ///< Every guest among the children, in scene order.
    Engine::Handle<Guest> leader;               ///< The first guest.
    Engine::Handle<RoomSystem::Room> targetRoom;

    void Awake() override;
    /// The leader takes the luggage in hand on the group's first active frame.
    void Start() override;

    void AssignRoom(RoomSystem::Room* room);
    /// The luggage was taken: the group leaves the waiting list, frees its seats and follows
    /// `followTarget` (the porter at 7, a bellboy at 4).
    void CollectGuests(Engine::Transform* followTarget, StackUser user);
};

}  // namespace Halcyra::GamePlay::Guests
