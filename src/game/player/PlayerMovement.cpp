/*
 * Carries out one walking step per call and keeps the model facing the walk. Awake has to run
 * first: it fetches the character mover and creates the child transform that serves as an aim
 * point. Move and SetRotation place that point in this object's local space, then give its world
 * position to the model's LookAt. Move does nothing while the mover is missing or disabled, which
 * is how SetCharControllerActive stops the walk.
 */
#include "game/player/PlayerMovement.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Halcyra::GamePlay {

void PlayerMovement::Awake() {
    controller_ = GetComponent<Engine::CharacterController>();
    // Other characters must neither push nor block the porter; level geometry still does.
    if (Engine::CharacterController* c = controller_.get()) c->setDetectCollisions(false);
    Engine::GameObject* lookAt = Engine::World::Current().CreateGameObject("ModelLookAt", transform());
    modelLookAt_ = lookAt->transform();
}

Engine::CharacterController* PlayerMovement::characterController() const {
    return controller_.get();
}

void PlayerMovement::Move(Engine::Vector3 input) {
    Engine::CharacterController* mover = controller_.get();
    if (!mover || !mover->enabled()) return;
    // Compares squared lengths, so 0.01 stands for a deflection of 0.1.
    isMoving_ = input.SqrMagnitude() >= 0.01f;
    // Shortens only long inputs, so a half deflection still walks at half speed: 0.5 at speed 5
    // gives 2.5 units/s.
    if (input.SqrMagnitude() > 1.0f) input = input.Normalized();

    const float dt = Engine::Time::deltaTime();
    const float gravity = Engine::Physics::gravity().y;
    if (gravityMode == GravityMode::Force) {
        // The fall builds up while airborne: gravity -10 with modifier 1 and a 0.02 s frame adds
        // -0.2 each time.
        verticalMovement_ = mover->isGrounded() ? 0.0f : verticalMovement_ + gravity * dt * gravityModifier;
    } else {
        // A constant fall speed, with no frame time here because the whole vector is multiplied by
        // dt below.
        verticalMovement_ = gravity * gravityModifier;
    }
    mover->Move(Engine::Vector3{input.x * speed, verticalMovement_, input.z * speed} * dt);

    if (Engine::Transform* lookAt = modelLookAt_.get()) {
        lookAt->setLocalPosition({input.x, 0.0f, input.z});
        if (Engine::Transform* model = playerModel.get()) model->LookAt(lookAt->position());
    }
}

void PlayerMovement::SetRotation(Engine::Vector3 direction) {
    Engine::Transform* model = playerModel.get();
    Engine::Transform* lookAt = modelLookAt_.get();
    if (!model || !lookAt) return;
    lookAt->setLocalPosition({direction.x, 0.0f, direction.z});
    model->LookAt(lookAt->position());
}

void PlayerMovement::SetRotation(Engine::Vector2 direction) {
    SetRotation(Engine::Vector3{direction.x, 0, direction.y});
}

void PlayerMovement::SetPosition(Engine::Vector3 position) {
    Engine::CharacterController* mover = controller_.get();
    if (mover) mover->setEnabled(false);
    transform()->setPosition(position);
    if (mover) mover->setEnabled(true);
}

void PlayerMovement::SetCharControllerActive(bool active) {
    if (Engine::CharacterController* mover = controller_.get()) mover->setEnabled(active);
}

}  // namespace Halcyra::GamePlay
