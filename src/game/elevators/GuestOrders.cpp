/*
 * Turns the orders of a ride into calls on a guest and its agent, keeping no state of its own.
 * Following supplies raw pointers to the guests and the other functions take one guest at a time.
 * Walk and follow orders are dropped when the guest has no agent.
 */
#include "game/elevators/GuestOrders.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestManager.h"

namespace Halcyra::ElevatorSystem {

std::vector<GuestOrders::Guest*> GuestOrders::Following() {
    std::vector<Guest*> guests;
    // Handles are resolved at the call, so a guest that is gone is skipped; without a manager the
    // list is empty.
    if (const auto* manager = GamePlay::Guests::GuestManager::Instance())
        for (const auto& handle : manager->guestsCollectedByPlayers)
            if (Guest* guest = handle.get()) guests.push_back(guest);
    return guests;
}

Engine::Vector3 GuestOrders::Position(const Guest& guest) {
    return guest.transform()->position();
}

Engine::GameObject* GuestOrders::Object(Guest& guest) {
    return guest.gameObject();
}

void GuestOrders::WalkToPoint(Guest& guest, Engine::Vector3 point, float speed) {
    if (GamePlay::Guests::GuestAgent* agent = guest.GuestAgent()) agent->WalkToPoint(point, speed);
}

void GuestOrders::Warp(Guest& guest, Engine::Vector3 point) {
    GamePlay::Guests::GuestAgent* agent = guest.GuestAgent();
    Engine::NavMeshAgent* nav = agent ? agent->NavigationAgent() : nullptr;
    // A missing agent or a refused warp falls back to setting the transform.
    if (!nav || !nav->Warp(point)) guest.transform()->setPosition(point);
}

void GuestOrders::Follow(Guest& guest, Engine::Transform* target, float speed) {
    if (GamePlay::Guests::GuestAgent* agent = guest.GuestAgent()) agent->Follow(target, speed);
}

}  // namespace Halcyra::ElevatorSystem
