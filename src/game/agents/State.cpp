/*
 * Supplies what all character states share: entry and exit bookkeeping, sending the navigation
 * agent to a destination, and the stuck check. The agent has to be handed in before entry, since
 * EnterState marks the state entered only when it has one.
 */
#include "game/agents/State.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/agents/StateMachine.h"

namespace Halcyra::GamePlay::Agents {

std::type_index State::StateType() {
    // typeid(void) marks a type not read yet. typeid(*this) yields the most derived class only
    // once construction is over, so a call from a base constructor would cache the wrong type.
    if (stateType_ == std::type_index(typeid(void))) stateType_ = std::type_index(typeid(*this));
    return stateType_;
}

Engine::Routine State::EnterState() {
    if (Engine::NavMeshAgent* agent = agent_.get()) {
        agent->setEnabled(true);
        EnteredState = true;
    }
    co_return;
}

Engine::Routine State::ExitState() {
    EnteredState = false;
    frameCounter = 0;
    co_return;
}

void State::SetExecutingStateMachine(StateMachine* machine) {
    if (machine) stateMachine_ = machine;
}

void State::SetNavigationAgent(Engine::NavMeshAgent* agent) {
    if (agent) agent_ = agent;
}

void State::SetDestination(const Engine::GameObject* target) {
    hit.Clear();
    if (!target) return;
    SetDestination(target->transform()->position());
}

void State::SetDestination(Engine::Vector3 position) {
    hit.Clear();
    Engine::NavMeshAgent* agent = agent_.get();
    if (!agent || !agent->enabled()) return;
    if (!Engine::NavMesh::SamplePosition(position, kDestinationSampleRadius, Engine::NavMesh::AllAreas, hit))
        return;
    // Lifts an earlier stop, so that the agent sets off for the new destination.
    agent->setIsStopped(false);
    agent->SetDestination(hit.position);
}

void State::ObstacleAvoidance() {
    // The counter starts at 3, so call 1 measures and resets it to 0, and calls 5 and 9 measure
    // next. After ExitState it starts from 0, so the first measurement comes on the fourth call.
    // Without an agent it is not reset, and the next call tries again.
    if (++frameCounter < kStuckCheckCalls) return;
    Engine::NavMeshAgent* agent = agent_.get();
    if (!agent) return;
    const Engine::Vector3 now = agent->transform()->position();
    if ((now - oldPosition).Magnitude() < kStuckDistance) {
        agent->setObstacleAvoidanceType(Engine::ObstacleAvoidanceType::None);
    } else if (agent->obstacleAvoidanceType() == Engine::ObstacleAvoidanceType::None) {
        agent->setObstacleAvoidanceType(Engine::ObstacleAvoidanceType::HighQuality);
    }
    oldPosition = now;
    frameCounter = 0;
}

}  // namespace Halcyra::GamePlay::Agents
