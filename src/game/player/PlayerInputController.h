#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Halcyra::GamePlay {

class VariableJoystick;

/// Turns joystick deflection into a camera-relative walk and starts the level on the
/// first touch.
class PlayerInputController : public Engine::Component {
public:
    /// The scene's joystick, found on first use.
    GamePlay::VariableJoystick* VariableJoystick();
    bool gameStarted() const { return gameStarted_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFirstTouch();
    Engine::Handle<GamePlay::VariableJoystick> variableJoystick_;
    bool gameStarted_ = false;
    bool subscribed_ = false;
};

}  // namespace Halcyra::GamePlay
