#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class NavMeshAgent;
}

namespace Halcyra::GamePlay::Agents {

class CharacterAnimationController;

/// Base of the guests' and helpers' agent components: the character's animation component
/// and navigation agent, looked up on the same character at first read and kept.
class NPC : public Engine::Component {
public:
    CharacterAnimationController* AnimationController();
    Engine::NavMeshAgent* NavigationAgent();

private:
    Engine::Handle<CharacterAnimationController> animation_;
    Engine::Handle<Engine::NavMeshAgent> agent_;
};

}  // namespace Halcyra::GamePlay::Agents
