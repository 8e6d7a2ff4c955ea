/*
 * Polls the joystick every frame and passes its deflection to the walk and to the walk animation.
 * Alongside this runs a one-time path: Awake subscribes to the joystick's pointer-down event,
 * Start shows the hint, and the first touch hides it, starts the level and ends the subscription.
 */
#include "game/player/PlayerInputController.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/scenes/LevelManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/core/IJoystickHint.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay {

GamePlay::VariableJoystick* PlayerInputController::VariableJoystick() {
    // Only a joystick that was found is kept; after a failed search the next call searches again.
    if (!variableJoystick_)
        variableJoystick_ = Engine::World::Current().FindFirstObjectByType<GamePlay::VariableJoystick>(true);
    return variableJoystick_.get();
}

void PlayerInputController::Awake() {
    if (GamePlay::VariableJoystick* js = VariableJoystick()) {
        js->OnPointerDownEvent.Add(this, [this] { OnFirstTouch(); });
        subscribed_ = true;
    }
}

namespace {
IJoystickHint* JoystickHint() {
    return Engine::World::Current().FindFirstObjectByType<IJoystickHint>(false);
}
}  // namespace

void PlayerInputController::Start() {
    if (IJoystickHint* hints = JoystickHint()) hints->JoystickFtue(true);
}

void PlayerInputController::OnFirstTouch() {
    if (!gameStarted_) {
        if (IJoystickHint* hints = JoystickHint()) hints->JoystickFtue(false);
        gameStarted_ = true;
        Zember::Ostrin::SceneManagement::LevelManager::StartLevel();
    }
    // Teardown reads the stored handle instead of the accessor, so it does not search the scene.
    if (GamePlay::VariableJoystick* js = variableJoystick_.get()) js->OnPointerDownEvent.Remove(this);
    subscribed_ = false;
}

void PlayerInputController::OnDestroy() {
    if (subscribed_)
        if (GamePlay::VariableJoystick* js = variableJoystick_.get()) js->OnPointerDownEvent.Remove(this);
}

void PlayerInputController::Update() {
    GamePlay::VariableJoystick* js = VariableJoystick();
    // A closed joystick skips the animator as well; VariableJoystick zeroes the animation speed
    // itself when it closes.
    if (!js || !js->isActiveAndEnabled() || js->joystickClosed) return;

    // Without a main camera this stays zero and Move() is still called.
    Engine::Vector3 direction{};
    if (const Engine::Camera* cam = Engine::Camera::main()) {
        // The camera axes are used as they are: a pitched camera walks the porter at the
        // cosine of its pitch when the stick points straight up.
        direction = cam->transform()->forward().Normalized() * js->Vertical() +
                    cam->transform()->right().Normalized() * js->Horizontal();
    }
    Player* player = Player::Instance();
    if (player) {
        // The animator gets the stick's deflection, not the speed at which the porter really
        // moves.
        if (auto* anim = player->AnimationController())
            anim->SetAnimatorFloat(Agents::AnimationType::Speed, js->Direction().Magnitude());
    }
    if (auto* movement = GetComponent<GamePlay::PlayerMovement>()) movement->Move(direction);
}

}  // namespace Halcyra::GamePlay
