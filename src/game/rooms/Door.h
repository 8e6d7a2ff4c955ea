#pragma once

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Halcyra::GamePlay::RoomSystem {

/// A room's door: its hinge swings open while guests walk in.
class Door : public Engine::Component {
public:
    static constexpr float kOpenAngle = 90.0f;     ///< About the up axis (degrees).
    static constexpr float kSwingDuration = 0.2f;  ///< (s)
    static constexpr Engine::Quaternion kClosedRotation = Engine::Quaternion::Identity();
    static constexpr Engine::Vector3 kUpAxis{0.0f, 1.0f, 0.0f};

    Engine::Handle<Engine::Transform> doorPivot;  ///< The hinge that turns.

    /// Raised when a closed or closing door starts to swing open, for its sound.
    static inline Engine::Event<> OnSwingOpen;

    void OpenDoor();
    void CloseDoor();
};

}  // namespace Halcyra::GamePlay::RoomSystem
