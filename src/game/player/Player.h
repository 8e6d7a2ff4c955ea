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

private:
    Engine::Handle<GamePlay::PlayerInputController> input_;
    Engine::Handle<GamePlay::PlayerMovement> movement_;
    Engine::Handle<Zember::Ostrin::Economy::PlayerMoney> money_;
    Engine::Handle<Agents::CharacterAnimationController> animation_;
};

}  // namespace Halcyra::GamePlay
