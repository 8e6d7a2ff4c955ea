#pragma once

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Zember::Ostrin::Economy {
class PlayerMoney;
}
namespace Halcyra::GamePlay::Agents {
class CharacterAnimationController;
}

namespace Halcyra::GamePlay {

class LimitedMultiTypeStack;
class PlayerInputController;
class PlayerMovement;

/// The porter. Other code reaches his parts only through `Player::Instance()`; each part
/// is found on first request and kept.
class Player : public Zember::Ostrin::Singleton<Player> {
public:
    GamePlay::PlayerInputController* PlayerInputController();
    GamePlay::PlayerMovement* PlayerMovement();
    Zember::Ostrin::Economy::PlayerMoney* PlayerMoney();
    /// On a child: the model's animation.
    Agents::CharacterAnimationController* AnimationController();
    /// On a child: the carry stack.
    GamePlay::LimitedMultiTypeStack* LimitedMultiTypeStack();

    /// Lets the HUD's "Clear Stack" debug button empty this porter's carry stack, until the
    /// porter is destroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<GamePlay::PlayerInputController> input_;
    Engine::Handle<GamePlay::PlayerMovement> movement_;
    Engine::Handle<Zember::Ostrin::Economy::PlayerMoney> money_;
    Engine::Handle<Agents::CharacterAnimationController> animation_;
    Engine::Handle<GamePlay::LimitedMultiTypeStack> stack_;
};

}  // namespace Halcyra::GamePlay
