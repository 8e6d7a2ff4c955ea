/*
 * Numbers the joystick modes explicitly, so reordering them keeps their values.
 */
#pragma once

namespace Halcyra::GamePlay {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

}  // namespace Halcyra::GamePlay
