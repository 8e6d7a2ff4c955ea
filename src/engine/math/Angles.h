#pragma once

#include <numbers>

namespace Engine {

// Rotations, fields of view and slopes are given in degrees (level file, inspector, transforms);
// the maths of <cmath> takes radians. Every conversion goes through these two.

/// `degrees` in radians.
constexpr float Radians(float degrees) {
    return degrees * static_cast<float>(std::numbers::pi / 180.0);
}

/// `radians` in degrees.
constexpr float Degrees(float radians) {
    return radians * static_cast<float>(180.0 / std::numbers::pi);
}

}  // namespace Engine
