#pragma once

#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}
namespace Halcyra::GamePlay {
class VariableJoystick;
}

namespace Halcyra::Level {

/// The porter's colours, so that a screenshot test can find him.
struct PorterLook {
    static constexpr float uniform[3] = {0.85f, 0.16f, 0.18f};  ///< Bellhop red (rgb, 0..1).
    /// Feet to cap (units): a head taller than a guest, so that the hero and his stack read
    /// at phone size with the whole storey in view.
    static constexpr float height = 3.0f;
};

/// Creates the porter with his feet at `feet`: mover, body, movement, input, trigger
/// handler, money front, and a model child with its animation.
Engine::GameObject* BuildPorter(Engine::Vector3 feet);

/// The on-screen joystick: it floats to wherever the player touches (lower part of the screen).
GamePlay::VariableJoystick* BuildJoystick();

}  // namespace Halcyra::Level
