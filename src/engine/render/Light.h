#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// The scene's one directional light and its sky/ground ambient. Lit colour =
/// albedo × (ambient mix by normal height + colour × intensity × max(0, n·-direction)).
struct Light {
    Vector3 direction{-0.35f, -0.85f, 0.4f};   ///< Direction the light travels (any length; normalised).
    Color color{1.0f, 0.94f, 0.82f, 1.0f};     ///< Warm sun. [0, 1] each
    float intensity = 0.55f;                   ///< Scale of the direct part. [>= 0]
    Color ambient{0.62f, 0.66f, 0.72f, 1.0f};  ///< Ambient on faces pointing up (sky). [0, 1] each
    Color groundAmbient{0.50f, 0.47f, 0.45f, 1.0f};  ///< Ambient on faces pointing down. [0, 1] each
};

}  // namespace Engine
