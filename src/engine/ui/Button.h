#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;

/// Tints a button multiplies its target graphic with, per state.
struct ButtonColors {
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
};

/// A tappable element: a touch that goes down and comes up on it (or on a child without an
/// interactive component of its own) clicks it. A non-interactable button still stops the
/// touch, so a touch on a greyed-out button does not fall through to the game.
class Button : public Component {
public:
    UIEvent<> onClick;
    /// The graphic that shows the state tint; empty: the Graphic on the button's own object.
    Handle<Graphic> targetGraphic;
    ButtonColors colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    /// True while a touch that went down on the button is held (and has not become a scroll).
    bool isPressed() const { return pressed_; }

    /// Runs the click listeners if the button is active and interactable; false otherwise.
    bool Click();
    /// The tint for the current state.
    Color CurrentTint() const;
    /// Hands the current tint to the target graphic for the next draw.
    void ApplyTint() const;

    void OnDisable() override { pressed_ = false; }
    void OnCloned(const CloneContext& context) override;

private:
    friend class UIEventSystem;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace Engine
