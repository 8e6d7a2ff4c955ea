#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::GamePlay {

/// Tells zones that the porter stepped in or out: the first `IInteractable` on the other
/// collider's own object (not its parents, not its body's object) is called.
class PlayerTriggerHandler : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Halcyra::GamePlay
