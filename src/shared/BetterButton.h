#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class Button;
class UIImage;
}  // namespace Engine

namespace Brantwick {

/// A button wrapper with overlay images that grey it out while it cannot be used, a flag
/// that keeps it unusable whatever callers ask, and pulse animations.
class BetterButton : public Engine::Component {
public:
    /// The button on the same object; found on first use when empty.
    Engine::Handle<Engine::Button> btn;
    /// Shown exactly while the button cannot be used.
    std::vector<Engine::Handle<Engine::UIImage>> interactableOverlayImage;
    float duration = 1.0f;                       ///< One way of a pulse (s). [> 0]
    Engine::Vector3 maxScale{1.1f, 1.1f, 1.1f};  ///< Scale at the top of a pulse.
    /// While set the button stays non-interactable, whatever `setInteractable` asks.
    bool immediatlyNonInterectable = false;

    void AddListener(const void* owner, Engine::UIEvent<>::Function action, std::uintptr_t tag = 0);
    void RemoveListener(const void* owner, std::uintptr_t tag = 0);
    void RemoveAllListener();

    /// Pulses without end between scale 1 and maxScale, `duration` each way.
    void StartAnimation();
    /// A rigid-impact vibration and one pulse to maxScale and back, duration × 0.5 each way.
    void PressAnimation();
    /// Stops the pulses and puts the scale back to 1.
    void StopAnimation();

    /// False without a button.
    bool interactable();
    /// Interactable only if `value` and not immediatlyNonInterectable; the overlays show
    /// exactly when it ends up non-interactable.
    void setInteractable(bool value);
    /// Stores the flag and shows the overlays exactly when it is set.
    void SetImmediatlyNonInterectable(bool value);

private:
    Engine::Button* Btn();
    void ShowOverlays(bool shown);
    void ResetScale();
};

}  // namespace Brantwick
