#pragma once

#include <optional>

#include "engine/input/ScreenRect.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Which deflection axes the joystick reports.
enum class AxisOptions { Both, Horizontal, Vertical };

/// Where the base sits: at its rest position (Fixed), jumping to each touch (Floating), or
/// jumping to each touch and then following a finger that drags past the move threshold
/// (Dynamic).
enum class JoystickMode { Fixed = 0, Floating = 1, Dynamic = 2 };

/// Values a level designer sets on a joystick. Screen values are in pixels with y up.
struct JoystickSettings {
    Vector2 restPosition;       ///< Centre of the base at rest (px).
    float baseRadius = 100.0f;  ///< Distance from the centre that reads as full deflection (px). [> 0]
    float handleRange = 1.0f;   ///< Handle travel at full deflection, in base radii. [>= 0]
    float deadZone = 0.0f;      ///< Deflection (base radii) that still reads 0. [0, 1)
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;  ///< Horizontal() reads −1, 0 or 1.
    bool snapY = false;  ///< Vertical() reads −1, 0 or 1.
    JoystickMode mode = JoystickMode::Fixed;
    float moveThreshold =
        1.0f;  ///< Dynamic mode: deflection (base radii) past which the base follows. [>= 0]
    std::optional<ScreenRect> touchArea;  ///< Touches that land outside are not taken; empty: anywhere.
};

}  // namespace Engine
