#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine

namespace Brantwick {

/// A toast that says the purchases were restored: it fades in, stays, fades out and
/// deactivates its object. Each activation plays it again.
class RestoredPurchases : public Engine::Component {
public:
    static constexpr float kFadeIn = 0.8f;
    static constexpr float kStay = 1.5f;
    static constexpr float kFadeOut = 3.5f;

    Engine::Handle<Engine::UIImage> backgroundImage;
    Engine::Handle<Engine::Text> tmp;
    Engine::Color startImageColor, startTextColor;
    int TweenID = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FadeIn(float duration);
    void FadeOut(float duration, float delay);

private:
    void Apply(float alpha);
    bool colorsTaken_ = false;
};

}  // namespace Brantwick
