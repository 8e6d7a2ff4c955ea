#include "game/player/Player.h"

#include "engine/scene/GameObject.h"
#include "framework/economy/PlayerMoney.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerMovement.h"

namespace Halcyra::GamePlay {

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

}  // namespace Halcyra::GamePlay
