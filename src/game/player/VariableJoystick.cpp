/*
 * Puts gates in front of the engine joystick's pointer handling. While the joystick is closed,
 * presses and drags are stored instead of passed on, and opening it replays them if the finger is
 * still down. The cancel flag is shared by all joysticks, and each one hears the cancel event only
 * between OnEnable and OnDisable. Non-fixed types move their base to each touch and hide the
 * graphic on release.
 */
#include "game/player/VariableJoystick.h"

#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay {
namespace {
Engine::JoystickMode ToMode(JoystickType t) {
    // The cast goes by number, so both enums must keep the same values for the same modes.
    return static_cast<Engine::JoystickMode>(static_cast<int>(t));
}
}  // namespace

bool VariableJoystick::IsVisibilityActive() {
    return Zember::Ostrin::PlayerPrefKeys::GetBool(Zember::Ostrin::PlayerPrefKeys::Key::IsVisibilityActive,
                                                   true);
}

void VariableJoystick::SetMoveThreshold(float value) {
    // The sign is dropped: -0.5 is stored as 0.5.
    settings.moveThreshold = std::fabs(value);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    Joystick::SetMode(ToMode(type));
    if (type == JoystickType::Fixed) {
        SetBaseCenter(fixedPosition);
        graphicShown_ = true;
    } else {
        graphicShown_ = false;
    }
}

void VariableJoystick::Start() {
    // Must come before SetMode(), which centres a Fixed joystick on this position.
    fixedPosition = settings.restPosition;
    SetMoveThreshold(settings.moveThreshold);
    SetMode(joystickType);
}

void VariableJoystick::ZeroPorterSpeed() {
    if (Player* p = Player::Instance())
        if (auto* anim = p->AnimationController()) anim->SetAnimatorFloat(Agents::AnimationType::Speed, 0.0f);
}

void VariableJoystick::SetJoystickActive(bool value) {
    // Only a change from closed to open replays a touch; opening an open joystick just resets its
    // input.
    const bool opening = value && joystickClosed;
    joystickClosed = !value;
    ResetInput();
    ZeroPorterSpeed();
    if (!value) graphicShown_ = false;
    // Runs last: the flag is already clear, so the replayed events pass the closed checks, and the
    // reset above cannot wipe them.
    if (opening) ResumeHeldTouch();
}

// A finger held through the lock sends no event when the lock ends; without this it would
// stay dead until lifted.
void VariableJoystick::ResumeHeldTouch() {
    std::optional<Engine::PointerEvent> down = std::move(heldDown_), at = std::move(heldAt_);
    // A moved-from optional still holds a value, so both are emptied explicitly; a stale touch
    // cannot be replayed at a later opening.
    heldDown_.reset();
    heldAt_.reset();
    if (!isPressed()) return;
    // Empty when the finger was already down before the closing; then only the drag is replayed
    // and no new pointer-down is announced.
    if (down) OnPointerDown(*down);
    if (at && !_inputCancel) OnDrag(*at);
}

void VariableJoystick::SetJoystickVisibility(bool value) {
    Zember::Ostrin::PlayerPrefKeys::SetBool(Zember::Ostrin::PlayerPrefKeys::Key::IsVisibilityActive, value);
    graphicShown_ = false;
}

void VariableJoystick::ResetCancel() {
    _inputCancel = false;
    cancelled_.Clear();
}

void VariableJoystick::CancelInput() {
    _inputCancel = true;
    cancelled_.Invoke();
}

void VariableJoystick::Cancel() {
    if (joystickType != JoystickType::Fixed) graphicShown_ = false;
    ResetInput();
}

void VariableJoystick::OnEnable() {
    Joystick::OnEnable();
    cancelled_.Add<&VariableJoystick::Cancel>(this);
}

void VariableJoystick::OnDisable() {
    cancelled_.Remove<&VariableJoystick::Cancel>(this);
    Joystick::OnDisable();
}

void VariableJoystick::OnPointerDown(const Engine::PointerEvent& event) {
    if (joystickClosed) {
        // Both are set, so a finger that never moves is replayed where it landed; later drags
        // change only heldAt_.
        heldDown_ = heldAt_ = event;
        return;
    }
    if (joystickType != JoystickType::Fixed) {
        SetBaseCenter(event.position);
        graphicShown_ = IsVisibilityActive();
    }
    Joystick::OnPointerDown(event);
    OnPointerDownEvent.Invoke();
}

void VariableJoystick::OnDrag(const Engine::PointerEvent& event) {
    if (_inputCancel) {
        Cancel();
        return;
    }
    if (joystickClosed) {
        heldAt_ = event;
        return;
    }
    Joystick::OnDrag(event);
}

void VariableJoystick::OnPointerUp(const Engine::PointerEvent& event) {
    // Cleared before the closed check, so a finger lifted during the lock leaves nothing to
    // replay.
    heldDown_.reset();
    heldAt_.reset();
    if (joystickClosed) return;
    if (joystickType != JoystickType::Fixed) graphicShown_ = false;
    Joystick::OnPointerUp(event);
    _inputCancel = false;
}

}  // namespace Halcyra::GamePlay
