#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Halcyra::GamePlay::RoomSystem {

/// Flies a key icon from a counter's place on screen to the room-number strip for every
/// luggage the porter takes.
class KeyImageSpawner : public Engine::Component {
public:
    static constexpr float kFlightDuration = 1.1f;  ///< (s)
    static constexpr float kMaxStartDelay = 0.15f;  ///< (s)
    static constexpr float kMaxSideOffset = 1.0f;   ///< World units either way along x.

    Engine::Handle<Engine::GameObject> key;             ///< The icon template.
    Engine::Handle<Engine::RectTransform> roomUIPanel;  ///< Where the icon flies to.
    Engine::Vector3 targetPos{};                        ///< The destination, read at creation.

    void Awake() override;
    /// One icon from the screen position of `fromPosition` (world) to the strip.
    void SendKey(Engine::Vector3 fromPosition);

private:
    Engine::Handle<Engine::Camera> camera_;
};

}  // namespace Halcyra::GamePlay::RoomSystem
