#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class RewardedUnlockable;

/// The spinner on an ad-gated zone's world-space video button. While it is active the zone
/// cannot be dwelt on and the video icon is hidden; it asks every 0.2 s of game time
/// whether a video is ready, and when one is it shows the icon, lets the zone be dwelt on
/// and switches itself off. It spins (a full turn every 3 s) only while on screen.
class WorldSpinnerButton : public Engine::Component {
public:
    static constexpr float kCheckInterval = 0.2f;  ///< Between two availability checks (s, game time).
    static constexpr float kTurnDuration = 3.0f;   ///< One full turn of the spin (s).
    /// How far outside the viewport (0 … 1) the button may be and still count as on screen.
    static constexpr float kViewportSlack = 0.001f;

    Engine::Handle<Engine::GameObject> adsIcon;  ///< The video icon it stands in for.
    Engine::Handle<RewardedUnlockable> rewardedUnlockable;
    Engine::Tween rotateTween;               ///< The spin; invalid while none runs.
    Engine::Handle<Engine::Camera> mainCam;  ///< Taken when enabled.

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// Restarts the spin and the availability check.
    void ManualTrigger();
    /// The spin's tween id: the instance id of its transform.
    int SpinId() const;
    /// Whether the button's point is on screen for the main camera.
    bool IsOnScreen() const;

private:
    void Begin();
    void StartSpin();
    void KillSpin();
    Engine::Routine CheckAvailability();

    mutable Engine::Handle<const Engine::Canvas> canvas_;  ///< Its canvas, found on first need.
};

}  // namespace Halcyra::GamePlay::UnlockSystem
