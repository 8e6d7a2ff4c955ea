/*
 * Drives the arrow with two tweens, one scaling the object in and one bobbing its `bob` part, both
 * found again by per-instance ids.
 */
#include "level/hotel/GuideArrow.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::Level {

void GuideArrow::GenerateTweenIds() {
    bobId_ = MakeTweenId("bob", GetInstanceID());
    popId_ = MakeTweenId("pop", GetInstanceID());
}

void GuideArrow::Awake() {
    GenerateTweenIds();
}

void GuideArrow::OnEnable() {
    // Tweens left under these ids are killed before their start values are reset, so they cannot
    // fight the new ones.
    Engine::Tweens::Kill(bobId_);
    Engine::Tweens::Kill(popId_);
    transform()->setLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(transform(), 1.0f, popSeconds).SetEase(Engine::Ease::OutBack).SetId(popId_);
    if (Engine::Transform* part = bob.get()) {
        part->setLocalPosition(Engine::Vector3::Zero());
        Engine::Tweens::LocalMoveY(part, bobHeight, bobSeconds)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetId(bobId_);
    }
}

// The bob loops without end (-1) and must be stopped here; the scale returns to one in case the
// pop was cut short.
void GuideArrow::OnDisable() {
    Engine::Tweens::Kill(bobId_);
    Engine::Tweens::Kill(popId_);
    transform()->setLocalScale(Engine::Vector3::One());
}

}  // namespace Halcyra::Level
