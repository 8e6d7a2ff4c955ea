#pragma once

namespace Halcyra::GamePlay {

/// The hint that shows how to steer, as the porter's input sees it: shown at start and hidden
/// at the first touch. Lets the input reach the tutorial's panels, which sit above the player.
class IJoystickHint {
public:
    virtual ~IJoystickHint() = default;
    virtual void JoystickFtue(bool active) = 0;
};

}  // namespace Halcyra::GamePlay
