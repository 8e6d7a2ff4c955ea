#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
class UIImage;
}  // namespace Engine

namespace Halcyra::UI {

/// An animated on/off slider: the handle slides across the track while the fill follows
/// it. `isOn` changes when a slide ends, not when it starts.
class ToggleSwitcher : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> handle;       ///< The sliding knob.
    Engine::Handle<Engine::RectTransform> toggleSpace;  ///< The space the knob's centre travels.
    Engine::Handle<Engine::UIImage> fillBar;            ///< Filled image, 1 at on, 0 at off.
    float duration = 0.15f;                             ///< Slide time (s). [>= 0]
    bool isOn = false;                                  ///< Reported state; flips at the end of a slide.
    Engine::Event<> onToggle;  ///< Raised by every Toggle, right after the slide starts.
    float handleSize = 0.0f;   ///< The knob's width (canvas units).
    float onPosX = 0.0f;       ///< Knob x when on (canvas units from the space's centre).
    float offPosX = 0.0f;      ///< Knob x when off (= −onPosX).

    /// Slides towards the other end: Off() when on (or sliding towards on), else On();
    /// then raises onToggle.
    void Toggle();
    /// Slides the knob to onPosX in `duration` (sine in-out); at the end the fill is 1 and
    /// isOn becomes true.
    void On();
    /// The same towards offPosX, fill 0, isOn false.
    void Off();
    /// Places the knob and the fill for isOn without animation.
    void InitToggle();
    /// handleSize = knob width; onPosX = half the space's width − 0.15 × handleSize.
    void GetOnOffPositions();
    /// True while a slide runs.
    bool IsSliding() const { return slide_.IsValid(); }

    void Start() override;

private:
    void SlideTo(bool on);
    void SetHandleX(float x);

    Engine::Tween slide_;
    std::optional<bool> slidingTo_;
};

}  // namespace Halcyra::UI
