/*
 * Builds the player character and the joystick in code, as game objects with their components.
 * BuildPorter splits the character in two: a root at the feet that carries collision, movement,
 * input and money, and a child model of simple shapes that carries the animation. BuildJoystick
 * makes a separate object and does not connect it to the porter.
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

namespace Halcyra::Level {
namespace {

// Position and scale are local to `parent`, so the part follows the model when that moves or
// turns.
void AddPart(Engine::GameObject* parent, const char* name, Engine::PrimitiveShape shape, Engine::Vector3 at,
             Engine::Vector3 scale, const Engine::MaterialHandle& material) {
    auto* part = Engine::GameObject::Create(name, parent->transform());
    part->transform()->setLocalPosition(at);
    part->transform()->setLocalScale(scale);
    auto* r = part->AddComponent<Engine::MeshRenderer>();
    r->shape = shape;
    r->material = material;
}

}  // namespace

Engine::GameObject* BuildPorter(Engine::Vector3 feet) {
    auto* porter = Engine::GameObject::Create("Player");
    porter->setTag("Player");
    porter->transform()->setPosition(feet);

    auto* mover = porter->AddComponent<Engine::CharacterController>();
    mover->setCenter({0, 1, 0});  // feet at the object's origin
    // Kinematic, so that forces and gravity do not move the body; its position is left to the code
    // that moves the porter.
    porter->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);

    // The looks hang on a child of their own, which PlayerMovement receives as playerModel, so the
    // model can be turned without turning the root and its collider.
    auto* model = Engine::GameObject::Create("Model", porter->transform());
    const auto uniform = Engine::Material::Create(
        "PorterUniform", {PorterLook::uniform[0], PorterLook::uniform[1], PorterLook::uniform[2]});
    const auto skin = Engine::Material::Create("PorterSkin", {0.96f, 0.80f, 0.66f});
    const auto cap = Engine::Material::Create("PorterCap", {0.16f, 0.18f, 0.42f});
    AddPart(model, "Body", Engine::PrimitiveShape::Capsule, {0, 0.8f, 0}, {0.8f, 0.8f, 0.7f}, uniform);
    AddPart(model, "Head", Engine::PrimitiveShape::Sphere, {0, 1.75f, 0}, {0.55f, 0.55f, 0.55f}, skin);
    AddPart(model, "Cap", Engine::PrimitiveShape::Cylinder, {0, 2.05f, 0}, {0.5f, 0.15f, 0.5f}, cap);
    // The only part off the vertical axis: at z = 0.28 it shows which way the model faces, its
    // local +Z. It shares the head's material.
    AddPart(model, "Nose", Engine::PrimitiveShape::Box, {0, 1.75f, 0.28f}, {0.1f, 0.1f, 0.1f}, skin);
    model->AddComponent<Engine::Animator>();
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
    joystick->settings.restPosition = {270, 250};
    // The same figure as the drawn radius of the joystick's base in BuildJoystickGraphic, which is
    // 200 across.
    joystick->settings.baseRadius = 100;
    return joystick;
}

}  // namespace Halcyra::Level
