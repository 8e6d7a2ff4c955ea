#pragma once

#include <typeindex>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
}  // namespace Engine

namespace Halcyra::GamePlay::Agents {

class StateMachine;

/// One behaviour of a character. The machine enters and leaves it by its concrete type and
/// calls its update every few frames; the state moves the character's navigation agent
/// through the shared destination operation and calls the stuck check while it walks.
class State : public Engine::Component {
public:
    /// Radius within which a destination is snapped onto the surface (units).
    static constexpr float kDestinationSampleRadius = 2.5f;
    /// Moving less than this between two stuck checks counts as jammed (units).
    static constexpr float kStuckDistance = 0.25f;
    /// The stuck check measures on every fourth call.
    static constexpr int kStuckCheckCalls = 4;

    /// True once entry has completed; the update does nothing while false. A state clears it
    /// to pause its update while one of its own routines runs.
    bool EnteredState = false;
    Engine::Vector3 oldPosition{};  ///< The agent's position at the last stuck check.
    int frameCounter = 3;           ///< Stuck-check calls since the last check; 3 so the first call checks.
    Engine::NavMeshHit hit;         ///< Scratch record for surface samples; cleared before each use.

    /// The concrete type, taken on first read.
    std::type_index StateType();
    StateMachine* GetStateMachine() const { return stateMachine_.get(); }
    Engine::NavMeshAgent* NavigationAgent() const { return agent_.get(); }

    /// Base entry: with an agent, enables it and marks the state entered (without one, the
    /// state stays not entered). Overrides do their work first, then run the base routine.
    virtual Engine::Routine EnterState();
    virtual void UpdateState() = 0;
    /// Base exit: not entered, stuck counter 0.
    virtual Engine::Routine ExitState();

    /// Store the reference; an empty argument is ignored.
    void SetExecutingStateMachine(StateMachine* machine);
    void SetNavigationAgent(Engine::NavMeshAgent* agent);

    /// Sends the agent to the surface point within 2.5 units of the target; does nothing for a
    /// missing target, a disabled agent or a target off the surface (the old path stays).
    void SetDestination(const Engine::GameObject* target);
    void SetDestination(Engine::Vector3 position);
    /// The stuck check: every fourth call, an agent that moved less than 0.25 units loses its
    /// local avoidance; one that moved farther gets it back at high quality.
    void ObstacleAvoidance();

private:
    Engine::Handle<StateMachine> stateMachine_;
    Engine::Handle<Engine::NavMeshAgent> agent_;
    std::type_index stateType_{typeid(void)};
};

}  // namespace Halcyra::GamePlay::Agents
