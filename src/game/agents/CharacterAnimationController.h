#pragma once

#include <array>
#include <iterator>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/AnimationType.h"
#include "game/core/CharacterType.h"
#include "game/core/FloorInfo.h"

namespace Halcyra::GamePlay::Agents {

/// Drives a character's animator through the game's animation parameters.
class CharacterAnimationController : public Engine::Component {
public:
    CharacterType characterType = CharacterType::Guest;

    void Awake() override;
    /// Characters other than the porter follow storey changes (ToggleAnimator) while enabled.
    void OnEnable() override;
    void OnDisable() override;

    void SetAnimatorTrigger(AnimationType type);
    void SetAnimatorBool(AnimationType type, bool value);
    void SetAnimatorFloat(AnimationType type, float value);
    /// Runs the animator only on the porter's storey and the storeys right below and above
    /// (by this object's layer).
    void ToggleAnimator(FloorSystem::FloorInfo info);
    /// Maps every animation type to the animator's parameter id of the same name.
    void SetupAnimationHashes();

    Engine::Animator* animator() const { return animator_.get(); }

private:
    int IdOf(AnimationType type);

    Engine::Handle<Engine::Animator> animator_;
    std::map<AnimationType, int> hashDictionary;
    /// The same ids by the type's value: every walking character sets its speed each frame.
    std::array<int, std::size(kAllAnimationTypes)> ids_{};
    bool idsReady_ = false;
    bool listening_ = false;
};

}  // namespace Halcyra::GamePlay::Agents
