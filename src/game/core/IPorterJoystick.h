#pragma once

namespace Halcyra::GamePlay {

/// The porter's joystick as the ads see it: closed while a video plays. Lets the ad manager
/// reach it without depending on the player.
class IPorterJoystick {
public:
    virtual ~IPorterJoystick() = default;
    /// False closes it: touches are ignored and the porter stands.
    virtual void SetJoystickActive(bool value) = 0;
};

}  // namespace Halcyra::GamePlay
