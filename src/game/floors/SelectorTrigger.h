#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay::FloorSystem {

class FloorSelector;

/// The volume in front of a storey still to build: standing in it opens the build panel.
class SelectorTrigger : public Engine::Component, public IInteractable {
public:
    Engine::Handle<FloorSelector> floorSelector;

    void OnInteractEnter() override;
    void OnInteractExit() override;
};

}  // namespace Halcyra::GamePlay::FloorSystem
