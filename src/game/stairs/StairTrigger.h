#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay::StairSystem {

class StairFader;

/// A volume on the way to or from a flight: the porter stepping in shows it (`value`) or
/// hides it behind him.
class StairTrigger : public Engine::Component, public IInteractable {
public:
    Engine::Handle<StairFader> stairFader;
    bool value = true;  ///< Show on entry; false hides.

    void OnInteractEnter() override;
    void OnInteractExit() override {}
};

}  // namespace Halcyra::GamePlay::StairSystem
