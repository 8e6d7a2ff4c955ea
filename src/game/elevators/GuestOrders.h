#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::Guests {
class Guest;
}

namespace Halcyra::ElevatorSystem {

/// What a ride asks of the guests who follow the porter: who they are, and the walk, warp
/// and follow orders. One place, so that the ride reads as its steps.
class GuestOrders {
public:
    GuestOrders() = delete;
    using Guest = GamePlay::Guests::Guest;

    /// The guests following the porter now (the live ones, in the order they were collected).
    static std::vector<Guest*> Following();
    static Engine::Vector3 Position(const Guest& guest);
    static Engine::GameObject* Object(Guest& guest);
    static void WalkToPoint(Guest& guest, Engine::Vector3 point, float speed);  ///< `speed` in units/s.
    /// Places the guest's navigation agent directly at `point`.
    static void Warp(Guest& guest, Engine::Vector3 point);
    static void Follow(Guest& guest, Engine::Transform* target, float speed);  ///< `speed` in units/s.
};

}  // namespace Halcyra::ElevatorSystem
