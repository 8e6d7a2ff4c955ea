/*
 * Turns AnimationType values into animator parameter ids and switches animators on or off as the
 * current floor changes. Awake finds the animator and fills two id tables, and the three setters
 * read them through IdOf. While enabled, characters other than the player listen for floor
 * changes. Without an animator, the setters and the toggle do nothing.
 */
#include "game/agents/CharacterAnimationController.h"

#include "engine/scene/GameObject.h"
#include "game/core/FloorChanges.h"
#include "game/core/StoreyLayers.h"

namespace Halcyra::GamePlay::Agents {

void CharacterAnimationController::Awake() {
    animator_ = GetComponentInChildren<Engine::Animator>(true);
    // Must follow the animator lookup, because it also registers each parameter name with the
    // animator found there.
    SetupAnimationHashes();
}

void CharacterAnimationController::OnEnable() {
    if (characterType == CharacterType::Player) return;
    FloorSystem::FloorChanges::OnFloorChanged.Add<&CharacterAnimationController::ToggleAnimator>(this);
    listening_ = true;
}

void CharacterAnimationController::OnDisable() {
    // Tests the flag rather than the type: a character that became the player after subscribing
    // still has to be unsubscribed.
    if (!listening_) return;
    FloorSystem::FloorChanges::OnFloorChanged.Remove<&CharacterAnimationController::ToggleAnimator>(this);
    listening_ = false;
}

void CharacterAnimationController::ToggleAnimator(FloorSystem::FloorInfo info) {
    // The type may be set after the component was enabled; the porter always animates.
    if (characterType == CharacterType::Player) return;
    if (Engine::Animator* a = animator_.get())
        a->setEnabled(FloorSystem::StoreyLayers::IsAnimatedLayer(gameObject()->layer(), info.CurrentFloor));
}

void CharacterAnimationController::SetupAnimationHashes() {
    for (AnimationType t : kAllAnimationTypes) {
        const char* name = ToString(t);
        hashDictionary[t] = Engine::Animator::StringToHash(name);
        // The array only takes values below its size; a larger one, or a negative one, which the
        // cast makes huge, is kept in the map alone.
        if (const auto i = static_cast<std::size_t>(t); i < ids_.size()) ids_[i] = hashDictionary[t];
        if (Engine::Animator* a = animator_.get()) a->RegisterName(name);
    }
    idsReady_ = true;
}

int CharacterAnimationController::IdOf(AnimationType type) {
    if (const auto i = static_cast<std::size_t>(type); idsReady_ && i < ids_.size()) return ids_[i];
    auto it = hashDictionary.find(type);
    if (it == hashDictionary.end()) SetupAnimationHashes();
    // A type that is still not in the map after the setup is inserted here with id 0, so later
    // calls find it and do not repeat the setup.
    return hashDictionary[type];
}

void CharacterAnimationController::SetAnimatorTrigger(AnimationType type) {
    if (Engine::Animator* a = animator_.get()) a->SetTrigger(IdOf(type));
}

void CharacterAnimationController::SetAnimatorBool(AnimationType type, bool value) {
    if (Engine::Animator* a = animator_.get()) a->SetBool(IdOf(type), value);
}

void CharacterAnimationController::SetAnimatorFloat(AnimationType type, float value) {
    if (Engine::Animator* a = animator_.get()) a->SetFloat(IdOf(type), value);
}

}  // namespace Halcyra::GamePlay::Agents
