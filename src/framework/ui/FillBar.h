#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {
class UIImage;
}

namespace Zember::Ostrin::UI {

/// A progress bar: a filled image animated towards currentAmount / maxValue of the way
/// from the start fill to the end fill, coloured by a left-to-right gradient.
class FillBar : public Engine::Component {
public:
    Engine::Handle<Engine::UIImage> fillImage;  ///< The filled image (set in the editor).
    float startFillAmount = 0.0f;               ///< Fill at 0 % progress. [0, 1]
    float endFillAmount = 1.0f;                 ///< Fill at 100 % progress. [0, 1]
    Engine::Color startColor{1, 0, 0, 1};       ///< Left corners of the gradient.
    Engine::Color endColor{0, 1, 0, 1};         ///< Right corners of the gradient.
    /// Shape of every fill animation (progress 0..1 to eased 0..1).
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float maxValue = 1.0f;       ///< The amount that fills the bar; 0 disables the animations.
    float currentAmount = 0.0f;  ///< Progress in the units of maxValue.

    /// Raised when a fill animation ends with currentAmount / maxValue >= 1.
    Engine::Event<> OnComplete;

    /// Fills from 0 to 1 (or from 1 to 0 when `isReverse`), sets maxValue = `maxFill`,
    /// currentAmount = 0 and shows the start fill at once.
    void SetupFillBar(float maxFill, bool isReverse);
    /// Adds `value` to currentAmount and animates there over `time` seconds. [>= 0]
    void ChangeFillBar(float value, float time);
    /// Sets currentAmount to `value` and animates there over `time` seconds. [>= 0]
    void SetFillBar(float value, float time);
    /// Sets currentAmount to 1 and animates there over 1 s.
    void Fill();

    /// The fill amount a currentAmount of `amount` animates to.
    float TargetFill(float amount) const;

    /// Shows the start fill and sets the gradient's four corner colours.
    void Awake() override;

private:
    void Animate(float time);

    Engine::Tween fillTween_;
};

}  // namespace Zember::Ostrin::UI
