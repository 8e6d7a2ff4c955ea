#pragma once

#include <memory>
#include <optional>

#include "engine/input/JoystickSettings.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Input;

/// On-screen virtual joystick. While enabled it listens to the world's Input and takes the
/// first touch that lands in its touch area and that nothing else has claimed (Input::Claim:
/// the interface claims touches that land on its elements); that pointer then drives it until
/// it lifts (other fingers are ignored meanwhile).
///
/// Reading: the finger's offset from the base centre, in base radii, restricted to the
/// chosen axes and clamped to length 1, is the deflection. The output rescales the dead
/// zone away, m → (m − deadZone) / (1 − deadZone) for m > deadZone and 0 otherwise, so full
/// travel still reads 1 and the output starts from 0 at the edge of the dead zone instead
/// of jumping.
///
/// The three hooks are virtual so that a game joystick can add its own rules around the
/// standard handling (call the base version to keep it).
class Joystick : public Component {
public:
    JoystickSettings settings;

    Joystick() = default;
    /// Copies the settings only; the copy holds no touch.
    Joystick(const Joystick& other);
    ~Joystick() override;

    /// Output in −1…1 (exactly −1, 0 or 1 when snapped).
    float Horizontal() const;
    float Vertical() const;
    /// (Horizontal(), Vertical()); its length may reach √2 when both axes snap.
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    /// Current centre of the base (px): the rest position unless a touch moved it.
    Vector2 baseCenter() const { return movedCenter_.value_or(settings.restPosition); }
    /// Where the handle graphic belongs (px): the deflection times radius and handle range.
    Vector2 handlePosition() const;
    /// Deflection before the dead zone, in base radii (length ≤ 1).
    Vector2 deflection() const { return deflection_; }
    /// True while a pointer drives the joystick.
    bool isPressed() const { return pointer_.has_value(); }

    JoystickMode mode() const { return settings.mode; }
    /// Switches the mode; Fixed puts the base back to its rest position.
    void SetMode(JoystickMode mode);
    /// Moves the base (px); Fixed mode keeps it until the next SetMode.
    void SetBaseCenter(Vector2 center) { movedCenter_ = center; }
    /// Handle to the centre, output 0. The pointer stays taken, so the next drag reads again.
    void ResetInput();
    /// Whether a touch at `position` may be taken.
    bool InTouchArea(Vector2 position) const;

    /// Standard handling: Floating and Dynamic bases jump to the touch, then as a drag.
    virtual void OnPointerDown(const PointerEvent& event);
    /// Standard handling: a Dynamic base follows past the move threshold, then the
    /// deflection and output are computed from the pointer position.
    virtual void OnDrag(const PointerEvent& event);
    /// Standard handling: ResetInput.
    virtual void OnPointerUp(const PointerEvent& event);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleDown(const PointerEvent& event);
    void HandleDrag(const PointerEvent& event);
    void HandleUp(const PointerEvent& event);
    float Snap(float value, bool horizontal) const;

    std::weak_ptr<Input> input_;
    std::optional<int> pointer_;
    std::optional<Vector2> movedCenter_;
    Vector2 deflection_;
    Vector2 output_;
};

}  // namespace Engine
