/*
 * Hands out the porter's parts and ties a HUD hook to his lifetime. Each accessor searches only
 * while its handle is empty, so a part that is missing gives null and is looked for again on the
 * next call. Callers must therefore check the result.
 */
#include "game/player/Player.h"

#include "engine/scene/GameObject.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/ui/UIManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerMovement.h"

namespace Halcyra::GamePlay {

// Inside the class this method's name hides the type of the same name, so the type needs its
// namespace in front. The same holds for the other accessors named after their type.
GamePlay::PlayerInputController* Player::PlayerInputController() {
    if (!input_) input_ = GetComponent<GamePlay::PlayerInputController>();
    return input_.get();
}

GamePlay::PlayerMovement* Player::PlayerMovement() {
    if (!movement_) movement_ = GetComponent<GamePlay::PlayerMovement>();
    return movement_.get();
}

Zember::Ostrin::Economy::PlayerMoney* Player::PlayerMoney() {
    if (!money_) money_ = GetComponent<Zember::Ostrin::Economy::PlayerMoney>();
    return money_.get();
}

Agents::CharacterAnimationController* Player::AnimationController() {
    if (!animation_) animation_ = GetComponentInChildren<Agents::CharacterAnimationController>(true);
    return animation_.get();
}

GamePlay::LimitedMultiTypeStack* Player::LimitedMultiTypeStack() {
    if (!stack_) stack_ = GetComponentInChildren<GamePlay::LimitedMultiTypeStack>(true);
    return stack_.get();
}

void Player::Awake() {
    // The hook looks the porter up each time, so a later scene's porter is the one cleared.
    Zember::Ostrin::UI::UIManager::ClearPlayerStack = [] {
        // With no porter or no stack the hook does nothing.
        if (Player* porter = Instance())
            if (GamePlay::LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack()) {
                stack->ClearStack();
                stack->CloseMaxText();
            }
    };
}

void Player::OnDestroy() {
    Zember::Ostrin::UI::UIManager::ClearPlayerStack = nullptr;
}

}  // namespace Halcyra::GamePlay
