#include "game/ui/ToggleSwitcher.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Halcyra::UI {

void ToggleSwitcher::Start() {
    GetOnOffPositions();
    InitToggle();
}

void ToggleSwitcher::GetOnOffPositions() {
    if (Engine::RectTransform* knob = handle.get()) handleSize = knob->rect().width;
    const float trackWidth = toggleSpace ? toggleSpace->rect().width : 0.0f;
    onPosX = trackWidth * 0.5f - 0.15f * handleSize;
    offPosX = -onPosX;
}

void ToggleSwitcher::InitToggle() {
    // Positions come from the layout, which the panel may set up after this component
    // was created; reading them here keeps an early InitToggle right.
    GetOnOffPositions();
    slide_.Kill();
    slidingTo_.reset();
    SetHandleX(isOn ? onPosX : offPosX);
    if (Engine::UIImage* fill = fillBar.get()) fill->setFillAmount(isOn ? 1.0f : 0.0f);
}

// A second tap during a slide turns the knob round. Deciding by isOn alone would repeat
// the slide already running, and the switch would end up showing the opposite of the
// setting that both taps toggled.
void ToggleSwitcher::Toggle() {
    const bool heading = slidingTo_.value_or(isOn);
    if (heading)
        Off();
    else
        On();
    onToggle.Invoke();
}

void ToggleSwitcher::On() {
    SlideTo(true);
}

void ToggleSwitcher::Off() {
    SlideTo(false);
}

void ToggleSwitcher::SetHandleX(float x) {
    if (Engine::RectTransform* knob = handle.get()) knob->anchoredPosition.x = x;
    const float span = onPosX - offPosX;
    if (Engine::UIImage* fill = fillBar.get())
        if (span > 0.0f) fill->setFillAmount(std::clamp((x - offPosX) / span, 0.0f, 1.0f));
}

void ToggleSwitcher::SlideTo(bool on) {
    if (!handle) return;
    slide_.Kill();
    slidingTo_ = on;
    Engine::Handle<Engine::RectTransform> knob = handle;
    slide_ = Engine::Tweens::To([knob] { return knob ? knob->anchoredPosition.x : 0.0f; },
                                [this](float x) { SetHandleX(x); }, on ? onPosX : offPosX, duration)
                 .SetEase(Engine::Ease::InOutSine)
                 .SetTarget(static_cast<const Engine::Object*>(this))
                 .OnComplete([this, on] {
                     if (Engine::UIImage* fill = fillBar.get()) fill->setFillAmount(on ? 1.0f : 0.0f);
                     isOn = on;
                     slidingTo_.reset();
                 });
}

}  // namespace Halcyra::UI
