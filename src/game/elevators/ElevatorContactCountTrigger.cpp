/*
 * Keeps the cabin's count by running the same test on entry and on exit, so a collider that added
 * one also takes one away.
 */
#include "game/elevators/ElevatorContactCountTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/guests/Guest.h"
#include "game/player/PlayerTriggerHandler.h"

namespace Halcyra::ElevatorSystem {

bool ElevatorContactCountTrigger::Counts(Engine::Collider& other) {
    // A guest's collider may sit on a child of the character.
    if (other.gameObject()->GetComponentInParent<GamePlay::Guests::Guest>(true)) return true;
    const Engine::Rigidbody* body = other.attachedRigidbody();
    return body && body->GetComponent<GamePlay::PlayerTriggerHandler>();
}

void ElevatorContactCountTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (Counts(other)) ++contactCount;
}

void ElevatorContactCountTrigger::OnTriggerExit(Engine::Collider& other) {
    // Colliders are counted, not characters: a guest with two of them adds two, and both must
    // leave before the cabin reads as empty.
    if (Counts(other)) --contactCount;
}

}  // namespace Halcyra::ElevatorSystem
