#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "game/player/GravityMode.h"

namespace Engine {
class CharacterController;
}

namespace Halcyra::GamePlay {

/// Walks the porter with gravity through the capsule character mover of its object and
/// turns the model to face the walk.
class PlayerMovement : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> playerModel;  ///< The visible model, a child.
    float speed = 5.0f;                             ///< Walking speed (units/s). [>= 0]
    float gravityModifier = 1.0f;                   ///< Scale of the engine's gravity. [>= 0]
    GravityMode gravityMode = GravityMode::Speed;

    void Awake() override;

    /// One frame of walking toward a world direction; its vertical part is not used.
    void Move(Engine::Vector3 input);
    void SetRotation(Engine::Vector3 direction);
    /// The 2D overload takes the second component as z.
    void SetRotation(Engine::Vector2 direction);
    /// Teleport: the mover is off while the position is set, so nothing is swept.
    void SetPosition(Engine::Vector3 position);
    void SetCharControllerActive(bool active);

    bool IsMoving() const { return isMoving_; }
    float verticalMovement() const { return verticalMovement_; }
    Engine::Transform* modelLookAt() const { return modelLookAt_.get(); }
    Engine::CharacterController* characterController() const;

private:
    Engine::Handle<Engine::Transform> modelLookAt_;
    Engine::Handle<Engine::CharacterController> controller_;
    float verticalMovement_ = 0.0f;
    bool isMoving_ = false;
};

}  // namespace Halcyra::GamePlay
