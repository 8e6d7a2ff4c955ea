/*
 * Fades an image and a text in, holds them, fades them out and then deactivates the object, 0.8 +
 * 1.5 + 3.5 = 5.8 s in all. Each fade starts the next step from its completion callback. Both
 * fades carry the same tween id, so a single Kill stops whichever is running.
 */
#include "shared/RestoredPurchases.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Brantwick {

void RestoredPurchases::Awake() {
    TweenID = GetInstanceID();
    if (Engine::UIImage* image = backgroundImage.get()) startImageColor = image->color;
    if (Engine::Text* text = tmp.get()) startTextColor = text->color;
    colorsTaken_ = true;
}

void RestoredPurchases::OnEnable() {
    // Without the colours taken in Awake, Apply would paint with default ones.
    if (!colorsTaken_) return;
    FadeIn(kFadeIn);
}

void RestoredPurchases::OnDisable() {
    Engine::Tweens::Kill(TweenID);
}

// Scales the alpha read in Awake, not the current one, so replays don't wear it down: a start
// alpha of 0.5 at `alpha` 0.5 gives 0.25.
void RestoredPurchases::Apply(float alpha) {
    if (Engine::UIImage* image = backgroundImage.get())
        image->color =
            Engine::Color{startImageColor.r, startImageColor.g, startImageColor.b, startImageColor.a * alpha};
    if (Engine::Text* text = tmp.get())
        text->color =
            Engine::Color{startTextColor.r, startTextColor.g, startTextColor.b, startTextColor.a * alpha};
}

void RestoredPurchases::FadeIn(float duration) {
    // A fade still running would write the same colours as the new one.
    Engine::Tweens::Kill(TweenID);
    // Hides the toast at once, before the tween's first update.
    Apply(0.0f);
    Engine::Handle<RestoredPurchases> self = this;
    Engine::Tweens::Float(0.0f, 1.0f, duration,
                          [self](float a) {
                              if (self) self->Apply(a);
                          })
        .SetEase(Engine::Ease::InOutSine)
        .SetId(TweenID)
        .OnComplete([self] {
            if (RestoredPurchases* toast = self.get()) toast->FadeOut(kFadeOut, kStay);
        });
}

void RestoredPurchases::FadeOut(float duration, float delay) {
    Engine::Handle<RestoredPurchases> self = this;
    Engine::Tweens::Float(1.0f, 0.0f, duration,
                          [self](float a) {
                              if (self) self->Apply(a);
                          })
        .SetEase(Engine::Ease::InOutSine)
        .SetDelay(delay)
        .SetId(TweenID)
        .OnComplete([self] {
            RestoredPurchases* toast = self.get();
            if (!toast) return;
            Engine::Tweens::Kill(toast->TweenID);
            toast->gameObject()->SetActive(false);
        });
}

}  // namespace Brantwick
