#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::Tutorial {

/// The build panel of the first room storey: the porter stepping onto the build site opens it
/// with the joystick closed; its button pays for the storey. The joystick comes back at the end
/// of the walk that opens the storey, so the player never steers during it.
class AddFloorFTUE : public Engine::Component, public GamePlay::IInteractable {
public:
    static constexpr int kFirstFloorPrice = 300;  ///< (money units)

    Engine::Handle<Engine::GameObject> FTUEBuildUIPanelHolder;  ///< The build panel.
    Engine::Handle<Engine::GameObject> addFloorObject;
    Engine::Handle<Engine::GameObject> wholeBuildUI;

    /// The panel's button.
    void FinishFirstFloorBuildingSequence();

    void OnInteractEnter() override;
    void OnInteractExit() override {}
};

}  // namespace Halcyra::Tutorial
