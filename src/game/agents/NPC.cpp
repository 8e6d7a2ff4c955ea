/*
 * Fetches sibling components on demand; a search that finds nothing leaves its handle empty, so
 * the next read searches again and can find a component added later.
 */
#include "game/agents/NPC.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/agents/CharacterAnimationController.h"

namespace Halcyra::GamePlay::Agents {

CharacterAnimationController* NPC::AnimationController() {
    if (!animation_) animation_ = GetComponent<CharacterAnimationController>();
    return animation_.get();
}

Engine::NavMeshAgent* NPC::NavigationAgent() {
    if (!agent_) agent_ = GetComponent<Engine::NavMeshAgent>();
    return agent_.get();
}

}  // namespace Halcyra::GamePlay::Agents
