/*
 * Shows and hides a flight by scaling its pieces, either through routines that start tweens and
 * wait between them or by writing the scales at once. The entry points share `isOpen`, which flips
 * before any motion starts, so a repeated request returns early and an opposite one interrupts the
 * animation under way. An accepted request calls StopRunning first, so no older routine or tween
 * works against the new one.
 */
#include "game/stairs/StairFader.h"

#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::StairSystem {
namespace {

using Engine::Ease;
using Engine::Transform;
using Engine::Tweens::Scale;

// Pieces pop in with an overshoot and leave with a shrink that winds up first.
void Grow(Transform* t, float duration) {
    if (t) Scale(t, StairFader::One, duration).SetEase(Ease::OutBack);
}

void Shrink(Transform* t, float duration) {
    if (t) Scale(t, StairFader::Zero, duration).SetEase(Ease::InBack);
}

void SetScale(Transform* t, Engine::Vector3 scale) {
    if (t) t->setLocalScale(scale);
}

}  // namespace

void StairFader::Awake() {
    // Only the first call records. FadeIn lifts the carpet and rail, so a later reading could take
    // a raised position for the resting one.
    if (restTaken_) return;
    restTaken_ = true;
    if (Transform* t = carpet.get()) carpetRest_ = t->localPosition();
    if (Transform* t = rail.get()) railRest_ = t->localPosition();
}

// Routines stop first so that they start no more tweens, and positions are restored last so that
// no tween moves the pieces again. Scales stay where they were, and the next animation continues
// from them.
void StairFader::StopRunning() {
    StopAllRoutines();
    for (const auto& step : stairs)
        if (Transform* t = step.get()) Engine::Tweens::KillTarget(t);
    for (Transform* t : {carpet.get(), rail.get(), middleCarpet.get(), middleFloor.get()})
        if (t) Engine::Tweens::KillTarget(t);
    RestDrops();
}

void StairFader::RestDrops() {
    // Without this, a fade asked for before Awake would put the pieces at the zero default.
    if (!restTaken_) Awake();
    if (Transform* t = carpet.get()) t->setLocalPosition(carpetRest_);
    if (Transform* t = rail.get()) t->setLocalPosition(railRest_);
}

void StairFader::FadeIn() {
    if (isOpen) return;
    isOpen = true;
    StopRunning();
    StartRoutine(FadeInRoutine());
}

void StairFader::FadeOut() {
    if (!isOpen) return;
    isOpen = false;
    StopRunning();
    StartRoutine(FadeOutRoutine());
}

Engine::Routine StairFader::FadeInRoutine() {
    // An empty handle still takes its wait. Ten steps take 10 * 0.04 = 0.4 s before the landing
    // and carpet appear.
    for (std::size_t i = 0; i < stairs.size(); ++i) {
        Grow(stairs[i].get(), kStepDuration);
        co_await Engine::WaitForSeconds{kStepDuration};
    }
    if (HasLanding()) {
        Grow(middleCarpet.get(), kPieceDuration);
        Grow(middleFloor.get(), kPieceDuration);
    }
    Grow(carpet.get(), kPieceDuration);
    Grow(rail.get(), kPieceDuration);
    const std::pair<Transform*, Engine::Vector3> drops[] = {{carpet.get(), carpetRest_},
                                                            {rail.get(), railRest_}};
    for (const auto& [t, rest] : drops) {
        if (!t) continue;
        // The piece is raised at once and held there for 0.08 s, just as long as it grows, then
        // drops within 0.04 s.
        t->setLocalPosition(rest + Engine::Vector3{0, kDropHeight, 0});
        Engine::Tweens::LocalMove(t, rest, kDropDuration).SetDelay(kDropDelay).SetEase(Ease::OutQuad);
    }
}

Engine::Routine StairFader::FadeOutRoutine() {
    Shrink(carpet.get(), kPieceDuration);
    Shrink(rail.get(), kPieceDuration);
    if (HasLanding()) {
        Shrink(middleCarpet.get(), kPieceDuration);
        Shrink(middleFloor.get(), kPieceDuration);
    }
    co_await Engine::WaitForSeconds{kPieceDuration};
    // The index is unsigned, so it is tested before it is lowered: three steps give 2, 1, 0, and
    // an empty flight gives no pass.
    for (std::size_t i = stairs.size(); i-- > 0;) {
        Shrink(stairs[i].get(), kStepDuration);
        co_await Engine::WaitForSeconds{kStepDuration};
    }
}

void StairFader::InstantFadeIn() {
    if (isOpen) return;
    isOpen = true;
    StopRunning();
    for (const auto& step : stairs) SetScale(step.get(), One);
    if (HasLanding()) {
        SetScale(middleCarpet.get(), One);
        SetScale(middleFloor.get(), One);
    }
    SetScale(carpet.get(), One);
    SetScale(rail.get(), One);
}

void StairFader::InstantFadeOut() {
    if (!isOpen) return;
    isOpen = false;
    StopRunning();
    SetScale(carpet.get(), Zero);
    SetScale(rail.get(), Zero);
    if (HasLanding()) {
        SetScale(middleCarpet.get(), Zero);
        SetScale(middleFloor.get(), Zero);
    }
    for (std::size_t i = stairs.size(); i-- > 0;) SetScale(stairs[i].get(), Zero);
}

void StairFader::SetActive(bool value) {
    if (value)
        FadeIn();
    else
        FadeOut();
}

}  // namespace Halcyra::GamePlay::StairSystem
