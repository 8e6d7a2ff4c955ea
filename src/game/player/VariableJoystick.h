#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/input/Joystick.h"
#include "engine/math/Vector2.h"
#include "game/core/IPorterJoystick.h"
#include "game/player/JoystickType.h"

namespace Halcyra::GamePlay {

/// The game's joystick: the engine control plus closing, the visibility preference, the
/// input cancel and the pointer-down notification.
class VariableJoystick : public Engine::Joystick, public IPorterJoystick {
public:
    JoystickType joystickType = JoystickType::Fixed;
    Engine::Vector2 fixedPosition;  ///< Rest position on screen (px), taken at start.
    Engine::Event<> OnPointerDownEvent;
    bool joystickClosed = false;  ///< While set, touches are ignored and the porter stands.

    /// Shared by all joysticks: while set, input is discarded until the finger lifts.
    static inline bool _inputCancel = false;
    /// The preference "IsVisibilityActive" (default true).
    static bool IsVisibilityActive();

    float MoveThreshold() const { return settings.moveThreshold; }
    void SetMoveThreshold(float value);
    void SetMode(JoystickType type);
    /// Closing stops the output; opening lets a finger that is still down steer at once (one
    /// that landed while closed counts as a new touch where it landed).
    void SetJoystickActive(bool value) override;
    void SetJoystickVisibility(bool value);
    /// Sets the flag and stops every enabled joystick's output at once: a finger held still
    /// sends no drag that could read the flag.
    static void CancelInput();
    /// No cancel pending and no joystick listening, as at the start of a run.
    static void ResetCancel();

    /// Whether the joystick graphic is drawn, and where its base sits.
    bool graphicShown() const { return graphicShown_; }

    void Start() override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Cancel();
    static inline Engine::Event<> cancelled_;
    void ZeroPorterSpeed();
    void ResumeHeldTouch();
    bool graphicShown_ = true;
    /// While closed: where the held finger landed (if it landed while closed) and where it is.
    std::optional<Engine::PointerEvent> heldDown_, heldAt_;
};

}  // namespace Halcyra::GamePlay
