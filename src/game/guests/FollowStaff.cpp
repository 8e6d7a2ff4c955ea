/*
 * Sets the guest's speed and acceleration on entry, then steers it towards its FollowTarget on
 * each update and marks the target as reached once it is near enough.
 */
#include "game/guests/FollowStaff.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/guests/GuestAgent.h"

namespace Halcyra::GamePlay::Guests {

Engine::Routine FollowStaff::EnterState() {
    Guests::GuestAgent* guest = Agents::GuestState::GuestAgent();
    if (Engine::NavMeshAgent* agent = NavigationAgent()) {
        if (guest) agent->setSpeed(guest->AgentSpeed);
        agent->setAcceleration(kAcceleration);
    }
    if (guest)
        if (Agents::CharacterAnimationController* animation = guest->AnimationController())
            animation->SetAnimatorTrigger(Agents::AnimationType::Idle);
    return State::EnterState();
}

void FollowStaff::UpdateState() {
    if (!EnteredState) return;
    Engine::NavMeshAgent* agent = NavigationAgent();
    Guests::GuestAgent* guest = Agents::GuestState::GuestAgent();
    // While a path is being computed the whole update is skipped, so no new destination replaces
    // it halfway.
    if (!agent || !guest || agent->pathPending()) return;
    const Engine::Transform* target = guest->FollowTarget.get();
    SetDestination(target ? target->gameObject() : nullptr);
    // The limit is inclusive: a guest 3.5 units away halts, one at 3.6 keeps walking.
    if (agent->remainingDistance() <= kStopDistance) {
        agent->setIsStopped(true);
        agent->setObstacleAvoidanceType(Engine::ObstacleAvoidanceType::HighQuality);
        guest->reachedTargetPoint = true;
    } else {
        ObstacleAvoidance();
    }
}

}  // namespace Halcyra::GamePlay::Guests
