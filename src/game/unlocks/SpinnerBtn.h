#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

/// The spinner on a screen button that offers a rewarded video (an upgrade row, the floor
/// prompt). While it is active the button cannot be pressed and the video icon is hidden;
/// it asks every 0.2 s of real time whether a video is ready, and when one is it shows the
/// icon, enables the button and switches itself off. Reactivating its object (after every
/// video outcome, when a prompt opens) starts it again.
class SpinnerBtn : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kCheckInterval = 0.2f;  ///< Between two availability checks (s, real time).
    static constexpr float kTurnDuration = 3.0f;   ///< One full turn of the spin (s).

    Engine::Handle<Engine::Button> targetBtn;    ///< The video button it stands in for.
    Engine::Handle<Engine::GameObject> adsIcon;  ///< The button's video icon.
    int rotationID = 0;                          ///< The spin's tween id: this component's instance id.
    Engine::Tween rotateTween;

    void GenerateTweenIds() override { rotationID = GetInstanceID(); }
    void Awake() override { GenerateTweenIds(); }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ManualTrigger();

private:
    void Begin();
    Engine::Routine CheckAvailability();
};

}  // namespace Halcyra::GamePlay::UnlockSystem
