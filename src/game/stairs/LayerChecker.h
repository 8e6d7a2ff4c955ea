#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Halcyra::GamePlay::StairSystem {

/// A volume on a staircase that switches what the camera shows: passing it upward
/// (`hide` false) shows the storey above and drops the one two below; downward (`hide`
/// true) the reverse. The porter's carried stack and every guest or helper passing through
/// take the storey's layer, and a character's animation runs only near the porter's storey.
class LayerChecker : public Engine::Component, public IInteractable {
public:
    static constexpr int DefaultLayer = 5;  ///< The highest shared layer.

    int upperLayer = 0;    ///< Own layer + 1, taken when created.
    int currentLayer = 0;  ///< Own layer.
    int lowerLayer = 0;    ///< Own layer − 1.
    bool hide = false;     ///< The downward volume.
    /// The main camera; the one tagged "MainCamera" when left empty.
    Engine::Handle<Engine::Camera> mainCam;

    void Awake() override;
    void OnInteractEnter() override;
    void OnInteractExit() override {}
    /// Guests and helpers: any collider whose object carries an agent.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Camera* Camera();
};

}  // namespace Halcyra::GamePlay::StairSystem
