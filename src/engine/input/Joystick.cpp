#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Angles.h"
#include "engine/scene/World.h"

namespace Engine {
Joystick::Joystick(const Joystick& other) : Component(other), settings(other.settings) {}

Joystick::~Joystick() {
    Unsubscribe();
}

void Joystick::OnEnable() {
    Subscribe();
}

void Joystick::OnDisable() {
    Unsubscribe();
    // The lift of a held finger will not reach us; a stale deflection would keep steering
    // after the joystick is enabled again.
    pointer_.reset();
    ResetInput();
}

void Joystick::Subscribe() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    Input& input = Input::For(*world);
    input_ = input.weak_from_this();
    input.pointerDown.Add<&Joystick::HandleDown>(this);
    input.pointerDrag.Add<&Joystick::HandleDrag>(this);
    input.pointerUp.Add<&Joystick::HandleUp>(this);
}

void Joystick::Unsubscribe() {
    if (auto input = input_.lock()) {
        input->pointerDown.RemoveAllOf(this);
        input->pointerDrag.RemoveAllOf(this);
        input->pointerUp.RemoveAllOf(this);
    }
    input_.reset();
}

void Joystick::HandleDown(const PointerEvent& event) {
    if (pointer_ || !InTouchArea(event.position)) return;
    // A touch the interface took (a button over the stick) must never steer the porter.
    if (const auto input = input_.lock(); input && input->IsClaimed(event.pointerId)) return;
    pointer_ = event.pointerId;
    OnPointerDown(event);
}

void Joystick::HandleDrag(const PointerEvent& event) {
    if (pointer_ == event.pointerId) OnDrag(event);
}

void Joystick::HandleUp(const PointerEvent& event) {
    if (pointer_ != event.pointerId) return;
    pointer_.reset();
    OnPointerUp(event);
}

bool Joystick::InTouchArea(Vector2 position) const {
    return !settings.touchArea || settings.touchArea->Contains(position);
}

void Joystick::SetMode(JoystickMode mode) {
    settings.mode = mode;
    if (mode == JoystickMode::Fixed) movedCenter_.reset();
}

void Joystick::ResetInput() {
    deflection_ = Vector2::Zero();
    output_ = Vector2::Zero();
}

Vector2 Joystick::handlePosition() const {
    return baseCenter() + deflection_ * (settings.baseRadius * settings.handleRange);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (settings.mode != JoystickMode::Fixed) movedCenter_ = event.position;
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    const float radius = std::max(settings.baseRadius, 1e-3f);
    Vector2 offset = (event.position - baseCenter()) / radius;

    if (settings.mode == JoystickMode::Dynamic) {
        // Pull the base along so that the finger stays `moveThreshold` radii from it.
        const float threshold = std::fabs(settings.moveThreshold);
        const float m = offset.Magnitude();
        if (m > threshold) {
            movedCenter_ = baseCenter() + offset.Normalized() * ((m - threshold) * radius);
            offset = (event.position - baseCenter()) / radius;
        }
    }

    if (settings.axisOptions == AxisOptions::Horizontal) offset.y = 0.0f;
    if (settings.axisOptions == AxisOptions::Vertical) offset.x = 0.0f;
    float m = offset.Magnitude();
    if (m > 1.0f) {
        offset = offset / m;
        m = 1.0f;
    }
    deflection_ = offset;

    const float deadZone = std::max(settings.deadZone, 0.0f);
    if (m <= deadZone || deadZone >= 1.0f)
        output_ = Vector2::Zero();
    else
        output_ = offset * (((m - deadZone) / (1.0f - deadZone)) / m);
}

void Joystick::OnPointerUp(const PointerEvent& /*event*/) {
    ResetInput();
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (settings.axisOptions != AxisOptions::Both) return sign;
    // With both axes live, snap by eight 45° sectors around the stick: a mostly vertical
    // push must not also read as full sideways just because x is a little off zero.
    const float angle = Degrees(std::atan2(std::fabs(output_.x), output_.y));  // 0 = up, 180 = down
    if (horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

float Joystick::Horizontal() const {
    return settings.snapX ? Snap(output_.x, true) : output_.x;
}

float Joystick::Vertical() const {
    return settings.snapY ? Snap(output_.y, false) : output_.y;
}

}  // namespace Engine
