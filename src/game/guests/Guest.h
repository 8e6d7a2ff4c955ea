#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/guests/GuestAgent.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Halcyra::GamePlay {
class Luggage;
namespace RoomSystem {
class Room;
}
}  // namespace Halcyra::GamePlay

namespace Halcyra::GamePlay::Guests {

class GuestGroup;

/// One member of a guest group: its own (hidden) luggage, its room and its group. The
/// leader's luggage is the group's one piece; luggage reaches its owner through this.
class Guest : public Engine::Component, public ILuggageGuest {
public:
    static constexpr float kHoldTime = 0.2f;  ///< Luggage into the hand (s).

    Engine::Handle<Luggage> luggage;  ///< The first luggage among the children, hidden at creation.
    Engine::Handle<RoomSystem::Room> assignedRoom;
    Engine::Handle<Engine::Transform> luggageHoldPoint;  ///< Where a held luggage sits.
    Engine::Handle<Engine::ParticleSystem> pufParticle;  ///< Played when the guest leaves.
    Engine::Handle<GuestGroup> assignedGroup;

    void Awake() override;
    void OnCloned(const Engine::CloneContext& context) override;

    Guests::GuestAgent* GuestAgent();
    /// Takes `luggage` in hand: shown, under the hold point, on the guest's layer.
    void HoldLuggage();
    void AssignRoom(RoomSystem::Room* room);
    /// Adds the room to the porter's room-number strip.
    void DisplayRoomNumber();

    // ---- ILuggageGuest
    Engine::Transform* GroupLeader() override;
    Engine::GameObject* GroupObject() override;
    void HoldLuggage(Luggage& delivered) override;
    void ServiceRoom() override;
    void CollectGuests(Engine::Transform* carrier, StackUser user) override;

private:
    Engine::Handle<Guests::GuestAgent> agent_;
};

}  // namespace Halcyra::GamePlay::Guests
