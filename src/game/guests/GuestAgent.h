#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/agents/NPC.h"
#include "game/rooms/RestPlace.h"

namespace Engine {
class Transform;
}
namespace Halcyra::GamePlay {
class Luggage;
}
namespace Halcyra::GamePlay::Agents {
class GuestStateMachine;
}

namespace Halcyra::GamePlay::Guests {

/// A guest's will, such as it is: the spawner, the carry stack, the elevators and the room's
/// drop zone give their orders here, and the guest's states carry them out and report arrival.
class GuestAgent : public Agents::NPC {
public:
    /// A guest's own walking pace (units/s): to the counter, to seats and to rest places.
    static constexpr float kDefaultSpeed = 5.0f;

    Engine::Handle<Engine::Transform> FollowTarget;  ///< Whom the follow state walks behind.
    RoomSystem::RestPlace RestPlace;                 ///< Empty until the first rest order.
    /// The lobby spot a member waits on until its group is collected; empty otherwise.
    Engine::Handle<Engine::Transform> standingSpot;
    Engine::Vector3 TargetPos{};                                  ///< Zero until the first walk order.
    Engine::Handle<Agents::GuestStateMachine> guestStateMachine;  ///< On the same character.
    Engine::Event<> onReachedDestination;  ///< Raised when the guest arrives at a rest place.
    bool reachedTargetPoint = false;       ///< Set on arrival by walk and follow; cleared when walk is left.
    bool IsSettling = false;               ///< Resting in its room: the luggage is hidden on arrival.
    float AgentSpeed =
        kDefaultSpeed;  ///< Of the last order (units/s); applied by the follow and rest states.
    Engine::Handle<Luggage> agentLuggage;  ///< The guest's own luggage, set by the guest at creation.

    void Awake() override;
    /// Keeps the animator's Speed at the agent's velocity.
    void Update() override;

    // Orders; `speed` in units/s.
    void WalkToPoint(Engine::Vector3 point, float speed);
    void Follow(Engine::Transform* target, float speed);
    void Rest(const RoomSystem::RestPlace& place, float speed);

    /// The state the machine is in, by class name ("" with none); for scripts and tests.
    const char* CurrentStateName() const;
};

}  // namespace Halcyra::GamePlay::Guests
