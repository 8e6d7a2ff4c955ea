#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// Leans the carried stack against the porter's walk, so that it sways a little behind him.
class StackSway : public Engine::Component {
public:
    float degreesPerSpeed = 1.6f;  ///< Lean per unit of speed (degrees per units/s). [>= 0]
    float maxDegrees = 8.0f;       ///< [>= 0]
    float response = 6.0f;         ///< How fast the lean follows (1/s). [> 0]

    void Start() override;
    void LateUpdate() override;

private:
    Engine::Vector3 last_{};
    float pitch_ = 0.0f, roll_ = 0.0f;
};

}  // namespace Halcyra::Level
