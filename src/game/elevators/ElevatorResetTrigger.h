#pragma once

#include "engine/scene/Component.h"
#include "game/core/IInteractable.h"

namespace Halcyra::ElevatorSystem {

/// Passed on the way out of a stop: the next stop the porter steps into opens its panel
/// again.
class ElevatorResetTrigger : public Engine::Component, public GamePlay::IInteractable {
public:
    void OnInteractEnter() override;
    void OnInteractExit() override {}
};

}  // namespace Halcyra::ElevatorSystem
