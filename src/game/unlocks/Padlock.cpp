/*
 * Runs the lock's two lives: an endless bob and turn while locked, then a single opening sequence
 * that ends in destruction. Awake records the bob's rest height, which each later enable starts
 * from. LateUpdate pauses and resumes the two looping tweens as the camera's view of the layer
 * changes. Once Unlock sets unlocking_, enabling no longer starts the loops and LateUpdate leaves
 * them alone.
 */
#include "game/unlocks/Padlock.h"

#include "engine/camera/Camera.h"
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
    if (Engine::Transform* bob = verticalAnim.get()) bobRestY_ = bob->localPosition().y;
}

void Padlock::OnEnable() {
    if (!unlocking_) PlayLocked();
}

void Padlock::OnDisable() {
    StopLocked();
}

void Padlock::PlayLocked() {
    // A killed bob stops at whatever height it had reached, so y goes back to the recorded rest
    // first; otherwise each re-enable would start higher.
    StopLocked();
    if (Engine::Transform* bob = verticalAnim.get()) {
        Engine::Vector3 p = bob->localPosition();
        p.y = bobRestY_;
        bob->setLocalPosition(p);
        bob_ = Engine::Tweens::LocalMoveY(bob, bobRestY_ + settings.bobHeight, settings.bobDuration)
                   .SetEase(Engine::Ease::InOutSine)
                   .SetLoops(-1, Engine::LoopType::Yoyo)
                   .SetId(verticalId_);
    }
    if (Engine::Transform* spin = rotationAnim.get())
        turn_ = Engine::Tweens::LocalRotate(spin, Engine::Vector3{0, 360, 0}, settings.turnDuration,
                                            Engine::RotateMode::AddLocal)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Restart)
                    .SetId(rotationId_);
}

void Padlock::StopLocked() {
    Kill(verticalId_);
    Kill(rotationId_);
    bob_ = {};
    turn_ = {};
    // New loops start out playing, so the flag must say visible; if the layer is hidden, the next
    // LateUpdate pauses them.
    hidden_ = false;
}

void Padlock::LateUpdate() {
    if (unlocking_ || !(bob_ || turn_)) return;
    const bool hidden = !Engine::Camera::MainShowsLayer(gameObject()->layer());
    // Act only on a change, not every frame.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    for (Engine::Tween* t : {&bob_, &turn_}) {
        if (hidden)
            t->Pause();
        else
            t->Play();
    }
}

void Padlock::Unlock() {
    if (unlocking_) return;
    unlocking_ = true;
    Engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    StopLocked();

    Engine::Transform* opening = unlockAnim ? unlockAnim.get() : self;
    // The jump's target is its own position, so it hops and lands where it began while turning one
    // and a half times.
    Engine::Tweens::Jump(opening, opening->position(), settings.unlockJump, 1, settings.unlockDuration)
        .SetId(unlockId_);
    Engine::Tweens::LocalRotate(opening, Engine::Vector3{0, 540, 0}, settings.unlockDuration,
                                Engine::RotateMode::AddLocal)
        .SetEase(Engine::Ease::OutCubic)
        .SetId(unlockId_);

    Engine::Handle<Padlock> me = this;
    // With the default settings the opening ends at 0.5 s, the shrink runs from 0.8 s to 1.0 s,
    // and then the object goes. The handle is checked because the padlock may be destroyed
    // earlier.
    Engine::Tweens::DelayedCall(kShrinkDelay, [me] {
        if (!me) return;
        Engine::Transform* shrink = me->rotationAnim ? me->rotationAnim.get() : me->transform();
        Engine::Tweens::Scale(shrink, 0.0f, kShrinkDuration).OnComplete([me] {
            if (Padlock* lock = me.get()) Engine::World::Current().Destroy(lock->gameObject());
        });
    }).SetTarget(this);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
