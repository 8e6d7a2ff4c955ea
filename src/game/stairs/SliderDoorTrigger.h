#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay::StairSystem {

/// A pair of sliding leaves that part while the porter stands in the volume. A blocking
/// door keeps shut for a porter carrying luggage and takes any other load from him, so
/// that luggage never leaves for a utility storey and goods never leave it.
class SliderDoorTrigger : public Engine::Component, public IInteractable {
public:
    static constexpr int kOpenTweenId = 12310;     ///< Shared by every sliding door.
    static constexpr int kCloseTweenId = 12309;    ///< Shared by every sliding door.
    static constexpr float kSlide = 1.55f;         ///< Along each leaf's local z (units).
    static constexpr float kSlideDuration = 0.4f;  ///< (s)

    Engine::Handle<Engine::Transform> leftDoor;   ///< Optional.
    Engine::Handle<Engine::Transform> rightDoor;  ///< Optional.
    bool shouldBlock = true;
    Engine::Vector3 leftDoorInitPos{}, rightDoorInitPos{};

    void Awake() override;
    void OnInteractEnter() override;
    void OnInteractExit() override;

    /// The porter carries luggage (a blocking door then stays as it is).
    static bool PorterHasLuggage();

private:
    void Slide(float leftZ, float rightZ, int id);
};

}  // namespace Halcyra::GamePlay::StairSystem
