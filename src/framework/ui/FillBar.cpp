#include "framework/ui/FillBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace Zember::Ostrin::UI {

void FillBar::Awake() {
    if (Engine::UIImage* image = fillImage.get()) {
        image->type = Engine::ImageType::Filled;
        image->setFillAmount(startFillAmount);
        // Left corners the start colour, right corners the end colour: a partly filled bar
        // shows the part of the gradient it has reached.
        image->cornerColors = Engine::ImageCornerColors{startColor, startColor, endColor, endColor};
    }
}

void FillBar::SetupFillBar(float maxFill, bool isReverse) {
    startFillAmount = isReverse ? 1.0f : 0.0f;
    endFillAmount = isReverse ? 0.0f : 1.0f;
    maxValue = maxFill;
    currentAmount = 0.0f;
    fillTween_.Kill();
    if (Engine::UIImage* image = fillImage.get()) image->setFillAmount(startFillAmount);
}

void FillBar::ChangeFillBar(float value, float time) {
    currentAmount += value;
    Animate(time);
}

void FillBar::SetFillBar(float value, float time) {
    currentAmount = value;
    Animate(time);
}

void FillBar::Fill() {
    SetFillBar(1.0f, 1.0f);
}

float FillBar::TargetFill(float amount) const {
    if (maxValue == 0.0f) return startFillAmount;
    return startFillAmount + (endFillAmount - startFillAmount) * (amount / maxValue);
}

void FillBar::Animate(float time) {
    if (maxValue == 0.0f) return;
    // A new target finishes the previous animation first, so its completion (and a
    // completion event it owes) is never lost.
    fillTween_.Complete();
    if (!fillImage) return;
    const float ratio = currentAmount / maxValue;
    // The tween belongs to the bar (it stops when the bar goes); the image is reached
    // through its handle, which reads empty if the image went first.
    Engine::Handle<Engine::UIImage> image = fillImage;
    fillTween_ = Engine::Tweens::To([image] { return image ? image->fillAmount() : 0.0f; },
                                    [image](float v) {
                                        if (image) image->setFillAmount(v);
                                    },
                                    TargetFill(currentAmount), time)
                     .SetEase(animationCurve)
                     .SetTarget(static_cast<const Engine::Object*>(this))
                     .OnComplete([this, ratio] {
                         if (ratio >= 1.0f) OnComplete.Invoke();
                     });
}

}  // namespace Zember::Ostrin::UI
