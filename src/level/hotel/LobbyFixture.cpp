/*
 * Plays the purchase effect: the fixture snaps to scale zero, a tween grows it back past full
 * size, and the unlock camera, if there is one, holds.
 */
#include "level/hotel/LobbyFixture.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/unlocks/UnlockCamera.h"

namespace Halcyra::Level {

void LobbyFixture::CoolUnlock() {
    Engine::Transform* t = transform();
    t->setLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(t, 1.0f, popDuration).SetEase(Engine::Ease::OutBack).SetId(kPopTweenId);
    if (auto* cam = GamePlay::UnlockSystem::UnlockCamera::Instance()) cam->ActivateUnlockCam(cameraHold);
}

}  // namespace Halcyra::Level
