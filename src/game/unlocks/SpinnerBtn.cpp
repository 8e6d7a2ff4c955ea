/*
 * Turns its own object endlessly while a routine polls the ad manager, and hands the result to the
 * target button and its icon. Enabling and ManualTrigger both go through Begin, which starts the
 * spin and the poll together. The spin is later stopped by rotationID alone, so the id has to be
 * set before Begin runs.
 */
#include "game/unlocks/SpinnerBtn.h"

#include "engine/math/Quaternion.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Monetization::RwManager;

void SpinnerBtn::OnEnable() {
    Begin();
}

void SpinnerBtn::OnDisable() {
    StopAllRoutines();
    Engine::Tweens::Kill(rotationID);
    rotateTween = {};
}

void SpinnerBtn::ManualTrigger() {
    // The old spin is killed under the id it was started with, so this comes before the id is
    // generated anew.
    StopAllRoutines();
    Engine::Tweens::Kill(rotationID);
    GenerateTweenIds();
    Begin();
}

void SpinnerBtn::Begin() {
    // A spin cut off midway leaves the object tilted, and the turn below is added to whatever
    // rotation it finds.
    transform()->setLocalRotation(Engine::Quaternion::Identity());
    rotateTween =
        Engine::Tweens::LocalRotate(transform(), {0, 0, 360}, kTurnDuration, Engine::RotateMode::AddLocal)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetUpdate(true)
            .SetId(rotationID);
    StartRoutine(CheckAvailability());
}

Engine::Routine SpinnerBtn::CheckAvailability() {
    if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(false);
    if (Engine::Button* button = targetBtn.get()) button->setInteractable(false);
    if (!RwManager::Instance()) {
        if (Engine::Button* button = targetBtn.get()) button->setInteractable(true);
        if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(true);
        co_return;
    }
    while (true) {
        co_await Engine::WaitForSecondsRealtime{kCheckInterval};
        // Looked up afresh after every wait; a manager that has gone counts as not ready and the
        // polling goes on.
        RwManager* ads = RwManager::Instance();
        if (ads && ads->IsRewardedVideoAvailable()) break;
    }
    if (Engine::GameObject* icon = adsIcon.get()) icon->SetActive(true);
    if (Engine::Button* button = targetBtn.get()) button->setInteractable(true);
    Engine::Tweens::Kill(rotationID);
    rotateTween = {};
    gameObject()->SetActive(false);
}

void SpinnerBtn::LateUpdate() {
    if (!gameObject()->activeInHierarchy()) {
        Engine::Tweens::Kill(rotationID);
        rotateTween = {};
    }
}

}  // namespace Halcyra::GamePlay::UnlockSystem
