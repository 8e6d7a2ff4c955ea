#pragma once

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace Halcyra::ElevatorSystem {

/// The elevator's part of the camera rig: a virtual camera that frames a cabin while the
/// porter chooses a storey. Sits beside the `Engine::VirtualCamera` it switches; the rig's
/// brain blends to it and back.
class ElevatorCamera : public Zember::Ostrin::Singleton<ElevatorCamera> {
public:
    /// The exit button's blend back to the follow camera (s).
    static constexpr float kExitBlend = 0.8f;
    /// After this long (s) the first custom blend is a cut again.
    static constexpr float kExitBlendReset = 1.25f;

    Engine::Handle<Engine::VirtualCamera> virtualElevatorCam;  ///< Empty: the one on this object.
    Engine::Handle<Engine::CameraBrain> brain;                 ///< Empty: the main camera's.

    void Awake() override;
    /// Follows and looks at `target` and goes live (the brain blends to it).
    void OpenElevatorCam(Engine::Transform* target);
    /// Hands back to the rig. From the exit button the blend back takes kExitBlend, and the
    /// first custom blend returns to a cut kExitBlendReset later.
    void CloseElevatorCam(bool isCalledFromExitButton);
    bool IsOpen() const;

private:
    Engine::VirtualCamera* Camera() const;
    Engine::CameraBrain* Brain() const;
};

}  // namespace Halcyra::ElevatorSystem
