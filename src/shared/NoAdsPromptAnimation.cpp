/*
 * Plays an endless round on three interface elements: a holder slides to height 0, two papers
 * tilt, then they drop outwards while turning on their sides. Awake reads the resting places once,
 * and each round of the coroutine starts by putting them back, so nothing drifts from round to
 * round. Enabling starts the coroutine and disabling kills the tweens filed under the three
 * transforms.
 */
#include "shared/NoAdsPromptAnimation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Brantwick {
namespace {

constexpr float kPaperHeight = -155.0f;

// Resets the rotation too, since a finished round leaves the papers turned by 90 degrees. Only x
// comes from the scene; the height is always the constant.
void Place(Engine::RectTransform* paper, float x) {
    if (!paper) return;
    paper->anchoredPosition = {x, kPaperHeight};
    paper->transform()->setLocalRotation(Engine::Quaternion::Identity());
}

// Interface elements are placed by their anchored position, so the papers move through it.
void MoveTo(Engine::RectTransform* paper, Engine::Vector2 to) {
    // The tween's lambdas hold a handle, not the raw pointer, and test it at each call, as the
    // paper may be destroyed in mid-flight.
    Engine::Handle<Engine::RectTransform> p = paper;
    Engine::Tweens::To([p] { return p ? p->anchoredPosition : Engine::Vector2{}; },
                       [p](Engine::Vector2 v) {
                           if (p) p->anchoredPosition = v;
                       },
                       to, 1.0f)
        .SetEase(Engine::Ease::InSine)
        .SetTarget(paper->transform());
}

}  // namespace

void NoAdsPromptAnimation::Awake() {
    if (Engine::RectTransform* holder = paperHolder.get()) startPosition = holder->anchoredPosition;
    if (Engine::RectTransform* paper = leftPaper.get()) left = paper->anchoredPosition.x;
    if (Engine::RectTransform* paper = rightPaper.get()) right = paper->anchoredPosition.x;
}

void NoAdsPromptAnimation::OnEnable() {
    shredRoutine = StartRoutine(Shred());
}

void NoAdsPromptAnimation::OnDisable() {
    // The position tweens name these same transforms in SetTarget, which is how they are found
    // here.
    for (auto* rect : {leftPaper.get(), rightPaper.get(), paperHolder.get()})
        if (rect) Engine::Tweens::KillTarget(rect->transform());
}

Engine::Routine NoAdsPromptAnimation::Shred() {
    using Engine::Ease;
    using Engine::Vector3;
    for (;;) {
        Engine::RectTransform* holder = paperHolder.get();
        Engine::RectTransform* l = leftPaper.get();
        Engine::RectTransform* r = rightPaper.get();
        // A missing element ends the loop; only the next OnEnable starts it again.
        if (!holder || !l || !r) co_return;
        holder->anchoredPosition = startPosition;
        Place(l, left);
        Place(r, right);
        Engine::Handle<Engine::RectTransform> h = holder;
        Engine::Tweens::To([h] { return h ? h->anchoredPosition.y : 0.0f; },
                           [h](float y) {
                               if (h) h->anchoredPosition.y = y;
                           },
                           0.0f, 1.0f)
            .SetTarget(holder->transform());
        // One second for the rise, then 0.8 s at rest. With the 0.6 s tilt and 1 s flight a round
        // takes 3.4 s.
        co_await Engine::WaitForSeconds(1.0f + 0.8f);
        Engine::Tweens::LocalRotate(l->transform(), Vector3{0, 15, 45}, 0.6f).SetEase(Ease::InSine);
        Engine::Tweens::LocalRotate(r->transform(), Vector3{0, -15, -30}, 0.6f).SetEase(Ease::InSine);
        co_await Engine::WaitForSeconds(0.6f);
        // A paper may have gone during the wait, so the handles are asked again before `l` and `r`
        // are used.
        if (!leftPaper || !rightPaper) co_return;
        MoveTo(r, {350, -200});
        Engine::Tweens::LocalRotate(r->transform(), Vector3{0, -15, -90}, 1.0f).SetEase(Ease::Linear);
        MoveTo(l, {-350, -200});
        Engine::Tweens::LocalRotate(l->transform(), Vector3{0, 15, 90}, 1.0f).SetEase(Ease::InSine);
        co_await Engine::WaitForSeconds(1.0f);
    }
}

}  // namespace Brantwick
