/*
 * Creates the player's porter and the on-screen joystick as two separate scene objects. The
 * porter's root carries collision, movement, input, triggers and money, while his visible body is
 * a child model with its own animation controller. The root therefore moves through the world, and
 * the movement component holds the model's transform to work on the body separately.
 */
#include "level/PorterBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/economy/PlayerMoney.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTriggerHandler.h"
#include "game/player/VariableJoystick.h"
#include "level/hotel/StaffModel.h"

namespace Halcyra::Level {

Engine::GameObject* BuildPorter(Engine::Vector3 feet) {
    auto* porter = Engine::GameObject::Create("Player");
    porter->setTag("Player");
    porter->transform()->setPosition(feet);

    auto* mover = porter->AddComponent<Engine::CharacterController>();
    mover->setCenter({0, 1, 0});  // feet at the object's origin
    // Kinematic, so that forces and gravity do not move the body against the character controller.
    porter->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);

    StaffLook look;
    look.uniform = {PorterLook::uniform[0], PorterLook::uniform[1], PorterLook::uniform[2]};
    look.height = PorterLook::height;
    // His stack rides on his back: the arms reach behind to hold it.
    look.carryArmPitch = 50.0f;
    look.stopSquash = 0.12f;
    // The look is passed here, so its fields must be filled in before this call. The model has to
    // exist before the animation and movement components below can be attached or pointed to it.
    Engine::GameObject* model = BuildStaffModel(Engine::World::Current(), *porter, look);
    model->AddComponent<GamePlay::Agents::CharacterAnimationController>()->characterType =
        GamePlay::Agents::CharacterType::Player;

    auto* movement = porter->AddComponent<GamePlay::PlayerMovement>();
    movement->playerModel = model->transform();
    porter->AddComponent<GamePlay::PlayerInputController>();
    porter->AddComponent<GamePlay::PlayerTriggerHandler>();
    porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
    porter->AddComponent<GamePlay::Player>();
    return porter;
}

GamePlay::VariableJoystick* BuildJoystick() {
    auto* go = Engine::GameObject::Create("Joystick");
    auto* joystick = go->AddComponent<GamePlay::VariableJoystick>();
    joystick->joystickType = GamePlay::JoystickType::Floating;
    // With a radius of 100, the base at rest keeps 170 and 150 units clear of the two axes from
    // which its position is measured.
    joystick->settings.restPosition = {270, 250};
    joystick->settings.baseRadius = 100;
    return joystick;
}

}  // namespace Halcyra::Level
