#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/core/IInteractable.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay::StairSystem {

/// A door that swings a quarter turn about the world up axis while the porter stands in
/// its volume: inward (−90°) or outward (+90°).
class OpenDoorTrigger : public Engine::Component, public IInteractable, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kSwingDuration = 0.2f;  ///< (s)

    Engine::Handle<Engine::Transform> door;
    bool openInside = false;
    float openAngle = 0.0f;  ///< (degrees)
    Engine::Quaternion initialRotation;
    Engine::Quaternion targetRotation;
    int doorTweenId = 0;

    void GenerateTweenIds() override;
    void Awake() override;
    void OnInteractEnter() override;
    void OnInteractExit() override;

private:
    void SwingTo(const Engine::Quaternion& rotation);
};

}  // namespace Halcyra::GamePlay::StairSystem
