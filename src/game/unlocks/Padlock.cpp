/*
 * Runs two endless tweens while locked and a one-way closing sequence on unlock. Enabling starts
 * the bob and turn and disabling kills them, each through the tween ids made in Awake. Unlock sets
 * a flag that is never cleared, so the sequence plays once and a later enable does not bring the
 * locked animation back.
 */
#include "game/unlocks/Padlock.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Engine::Tweens::Kill;

void Padlock::GenerateTweenIds() {
    verticalId_ = MakeTweenId("vertical", GetInstanceID());
    rotationId_ = MakeTweenId("rotation", GetInstanceID());
    unlockId_ = MakeTweenId("unlock", GetInstanceID());
}

void Padlock::Awake() {
    GenerateTweenIds();
    // Read once, before any bob has moved the object, so every later start measures from the same
    // height.
    if (Engine::Transform* bob = verticalAnim.get()) bobRestY_ = bob->localPosition().y;
}

void Padlock::OnEnable() {
    if (!unlocking_) PlayLocked();
}

void Padlock::OnDisable() {
    StopLocked();
}

void Padlock::PlayLocked() {
    StopLocked();
    if (Engine::Transform* bob = verticalAnim.get()) {
        Engine::Vector3 p = bob->localPosition();
        // A killed bob stops wherever it was; without this reset the next one would swing between
        // that height and the top.
        p.y = bobRestY_;
        bob->setLocalPosition(p);
        Engine::Tweens::LocalMoveY(bob, bobRestY_ + settings.bobHeight, settings.bobDuration)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetId(verticalId_);
    }
    if (Engine::Transform* spin = rotationAnim.get())
        Engine::Tweens::LocalRotate(spin, Engine::Vector3{0, 360, 0}, settings.turnDuration,
                                    Engine::RotateMode::AddLocal)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetId(rotationId_);
}

void Padlock::StopLocked() {
    Kill(verticalId_);
    Kill(rotationId_);
}

void Padlock::Unlock() {
    if (unlocking_) return;
    unlocking_ = true;
    Engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    StopLocked();

    Engine::Transform* opening = unlockAnim ? unlockAnim.get() : self;
    Engine::Tweens::Jump(opening, opening->position(), settings.unlockJump, 1, settings.unlockDuration)
        .SetId(unlockId_);
    // 540 degrees is one and a half turns, added to whatever angle the locked turn stopped at.
    Engine::Tweens::LocalRotate(opening, Engine::Vector3{0, 540, 0}, settings.unlockDuration,
                                Engine::RotateMode::AddLocal)
        .SetEase(Engine::Ease::OutCubic)
        .SetId(unlockId_);

    // The callbacks hold a handle rather than a bare pointer, because the padlock may be destroyed
    // during the delay. With the default settings the opening ends at 0.5 s, rests until 0.8 s and
    // is gone at 1.0 s.
    Engine::Handle<Padlock> me = this;
    Engine::Tweens::DelayedCall(kShrinkDelay, [me] {
        if (!me) return;
        Engine::Transform* shrink = me->rotationAnim ? me->rotationAnim.get() : me->transform();
        Engine::Tweens::Scale(shrink, 0.0f, kShrinkDuration).OnComplete([me] {
            if (Padlock* lock = me.get()) Engine::World::Current().Destroy(lock->gameObject());
        });
    }).SetTarget(this);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
