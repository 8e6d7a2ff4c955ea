#include "game/elevators/GuestOrders.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/guests/GuestAgent.h"

namespace Halcyra::ElevatorSystem {

std::vector<GuestOrders::Guest*> GuestOrders::Following() {
    return {};
}

Engine::Vector3 GuestOrders::Position(const Guest& guest) {
    return guest.transform()->position();
}

Engine::GameObject* GuestOrders::Object(Guest& guest) {
    return guest.gameObject();
}

void GuestOrders::WalkToPoint(Guest&, Engine::Vector3, float) {}

void GuestOrders::Warp(Guest& guest, Engine::Vector3 point) {
    if (Engine::NavMeshAgent* agent = guest.NavigationAgent()) agent->Warp(point);
}

void GuestOrders::Follow(Guest&, Engine::Transform*, float) {}

}  // namespace Halcyra::ElevatorSystem
