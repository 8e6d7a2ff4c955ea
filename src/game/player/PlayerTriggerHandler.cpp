/*
 * Forwards physics trigger callbacks to the zone that was touched; enter and exit use the same
 * search, and a collider without an interactable is ignored.
 */
#include "game/player/PlayerTriggerHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay {
namespace {

IInteractable* FirstInteractable(Engine::Collider& other) {
    Engine::GameObject* go = other.gameObject();
    if (!go) return nullptr;
    // Component order decides: of several interactables on one object, only the first is returned.
    for (const auto& c : go->components())
        if (auto* i = dynamic_cast<IInteractable*>(c.get())) return i;
    return nullptr;
}

}  // namespace

void PlayerTriggerHandler::OnTriggerEnter(Engine::Collider& other) {
    if (IInteractable* i = FirstInteractable(other)) i->OnInteractEnter();
}

void PlayerTriggerHandler::OnTriggerExit(Engine::Collider& other) {
    if (IInteractable* i = FirstInteractable(other)) i->OnInteractExit();
}

}  // namespace Halcyra::GamePlay
