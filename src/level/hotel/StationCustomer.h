#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}
namespace Halcyra::GamePlay {
class ProcessStation;
}

namespace Halcyra::Level {

/// A process station's customer using its products: while the station processes, the
/// figure's body rocks gently and its arm works; idle, it rests still. Drawn only.
class StationCustomer : public Engine::Component {
public:
    Engine::Handle<GamePlay::ProcessStation> station;
    Engine::Handle<Engine::Transform> body;  ///< Rocks about its own x axis.
    Engine::Handle<Engine::Transform> arm;   ///< Swings while busy; may be empty.
    float rockDegrees = 6.0f;                ///< Half the rock (degrees).
    float armDegrees = 40.0f;                ///< Half the arm's swing (degrees).
    float cyclesPerSecond = 1.4f;

    void LateUpdate() override;

private:
    Engine::Quaternion bodyRest_, armRest_;  ///< Their built poses (lying or seated), taken at start.
    bool rested_ = false;
    float phase_ = 0.0f;
    float busy_ = 0.0f;  ///< 0 resting … 1 busy, eased so the motion fades in and out.
};

}  // namespace Halcyra::Level
