#pragma once

#include <map>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/agents/AnimationType.h"

namespace Halcyra::GamePlay::Agents {

/// Drives a character's animator through the game's animation parameters.
class CharacterAnimationController : public Engine::Component {
public:
    CharacterType characterType = CharacterType::Guest;

    void Awake() override;

    void SetAnimatorTrigger(AnimationType type);
    void SetAnimatorBool(AnimationType type, bool value);
    void SetAnimatorFloat(AnimationType type, float value);
    /// Maps every animation type to the animator's parameter id of the same name.
    void SetupAnimationHashes();

    Engine::Animator* animator() const { return animator_.get(); }

private:
    int IdOf(AnimationType type);

    Engine::Handle<Engine::Animator> animator_;
    std::map<AnimationType, int> hashDictionary;
};

}  // namespace Halcyra::GamePlay::Agents
