/*
 * Runs a waiting spinner until a rewarded video is ready, then hands over to the icon and the
 * zone. Enabling it or calling ManualTrigger goes through Begin, which starts an endless tween and
 * a polling routine side by side. LateUpdate pauses and resumes that tween by visibility, without
 * touching the polling. The routine ends by deactivating the object, so a later enable starts the
 * whole cycle again.
 */
#include "game/unlocks/WorldSpinnerButton.h"

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/monetization/RwManager.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Monetization::RwManager;

int WorldSpinnerButton::SpinId() const {
    return transform()->GetInstanceID();
}

void WorldSpinnerButton::OnEnable() {
    mainCam = Engine::Camera::main();
    canvas_.reset();  // looked up again: the spinner may have moved under another canvas
    Begin();
}

void WorldSpinnerButton::OnDisable() {
    StopAllRoutines();
    KillSpin();
}

void WorldSpinnerButton::ManualTrigger() {
    // The old check has to stop before Begin starts another, or two would poll at once and both
    // switch the zone.
    StopAllRoutines();
    Engine::Tweens::Kill(SpinId());
    rotateTween = {};
    Begin();
}

void WorldSpinnerButton::Begin() {
    // The spin adds to the current rotation, so a restart from a half-finished turn would keep
    // that tilt.
    transform()->setLocalRotation(Engine::Quaternion::Identity());
    StartSpin();
    StartRoutine(CheckAvailability());
}

void WorldSpinnerButton::StartSpin() {
    // The turn is relative because 360 degrees as an absolute target equals the starting pose.
    // Linear easing keeps the speed even across the loop seam, at 120 degrees per second.
    rotateTween =
        Engine::Tweens::LocalRotate(transform(), {0, 0, 360}, kTurnDuration, Engine::RotateMode::AddLocal)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetId(SpinId());
}

void WorldSpinnerButton::KillSpin() {
    rotateTween.Kill();
    rotateTween = {};
}

Engine::Routine WorldSpinnerButton::CheckAvailability() {
    if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(false);
    if (RewardedUnlockable* zone = rewardedUnlockable.get()) zone->SetInteractable(false);
    if (!RwManager::Instance()) {
        // Nothing could ever load a video: the zone stays usable as the icon says.
        if (RewardedUnlockable* zone = rewardedUnlockable.get()) zone->SetInteractable(true);
        if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(true);
        co_return;
    }
    while (true) {
        // The wait comes before the first question, so even a video that is ready at once shows
        // its icon only after one interval.
        co_await Engine::WaitForSeconds{kCheckInterval};
        // Fetched anew in each round, as the manager may have gone or been replaced during the
        // wait.
        RwManager* ads = RwManager::Instance();
        if (ads && ads->IsRewardedVideoAvailable()) break;
    }
    if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(true);
    if (RewardedUnlockable* zone = rewardedUnlockable.get()) zone->SetInteractable(true);
    KillSpin();
    // Comes last because deactivating leads to OnDisable, which stops this very routine.
    gameObject()->SetActive(false);
}

bool WorldSpinnerButton::IsOnScreen() const {
    const Engine::Camera* camera = mainCam.get();
    if (!camera) return false;
    // Most spinners sit on storeys the camera does not draw: that needs no projection.
    if (!camera->IsLayerVisible(gameObject()->layer())) return false;
    // A world canvas draws its elements at its anchor's point, not at their own positions.
    Engine::Vector3 at = transform()->position();
    // The lookup is cached in a mutable handle, as this const method runs each frame while a spin
    // exists.
    if (!canvas_) canvas_ = GetComponentInParent<Engine::Canvas>();
    if (const Engine::Canvas* canvas = canvas_.get();
        canvas && canvas->renderMode == Engine::CanvasRenderMode::WorldSpaceFollow) {
        // A canvas without a target is anchored at its own transform.
        const Engine::Transform* anchor =
            canvas->world.target ? canvas->world.target.get() : canvas->transform();
        at = anchor->position() + canvas->world.worldOffset;
    }
    const Engine::Vector3 v = camera->WorldToViewportPoint(at);
    const float lo = -kViewportSlack, hi = 1.0f + kViewportSlack;
    // The depth test is needed because a point behind the camera can still project into the 0 to 1
    // range. With the slack, x = 1.0005 counts as on screen and 1.002 does not.
    return v.z > 0.0f && v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi;
}

void WorldSpinnerButton::LateUpdate() {
    if (!gameObject()->activeInHierarchy()) {
        KillSpin();
        return;
    }
    // No tween exists after KillSpin, so the costlier visibility test is skipped.
    if (!rotateTween) return;
    if (IsOnScreen()) {
        if (!rotateTween.IsPlaying()) rotateTween.Play();
    } else if (rotateTween.IsPlaying()) {
        // Pausing instead of killing keeps the angle, so the spin carries on from there when the
        // button comes back into view.
        rotateTween.Pause();
    }
}

}  // namespace Halcyra::GamePlay::UnlockSystem
