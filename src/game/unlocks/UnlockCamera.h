#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

/// A virtual camera that holds the view where the main camera stands while something
/// opens (the porter is moved to an exit point meanwhile), then hands back to the rig.
/// Sits beside an `Engine::VirtualCamera`.
class UnlockCamera : public Zember::Ostrin::Singleton<UnlockCamera> {
public:
    static constexpr int kActivePriority = 15;  ///< Above the follow camera's 10.
    static constexpr int kIdlePriority = 9;

    Engine::Handle<Engine::Transform> mainCam;  ///< The main camera; empty: the one tagged "MainCamera".

    void Awake() override;
    /// Takes the main camera's pose, raises the priority for `duration` seconds of game time,
    /// then lowers it again. A second call while one runs restarts the hold.
    void ActivateUnlockCam(float duration);
    bool IsHolding() const { return hold_.IsRunning(); }

private:
    Engine::Routine Hold(float duration);
    Engine::VirtualCamera* Camera() const;

    Engine::RoutineHandle hold_;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
