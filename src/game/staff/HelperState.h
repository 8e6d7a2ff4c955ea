#pragma once

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Handle.h"
#include "game/agents/State.h"
#include "game/core/ProductType.h"
#include "game/staff/HelperAgent.h"

namespace Halcyra::GamePlay::Agents {

/// Base of every helper state.
class HelperState : public State {
public:
    /// Never set: reads Luggage.
    ProductType productType = ProductType::Luggage;

    Staff::HelperAgent* HelperAgent() const { return helper_.get(); }
    /// Stores the reference; an empty argument is ignored.
    void SetExecutingHelper(Staff::HelperAgent* helper) {
        if (helper) helper_ = helper;
    }

protected:
    /// While the state is entered: steers round the others and, once the path is done within
    /// `arrivalDistance` (units), stops the agent, clears its path and clears the entered flag, so
    /// the arrival work starts once. True on that frame only.
    bool StopOnArrival(float arrivalDistance) {
        if (!EnteredState) return false;
        ObstacleAvoidance();
        Engine::NavMeshAgent* agent = NavigationAgent();
        if (!agent || agent->pathPending() || agent->remainingDistance() > arrivalDistance) return false;
        EnteredState = false;
        agent->setIsStopped(true);
        agent->ResetPath();
        return true;
    }

private:
    Engine::Handle<Staff::HelperAgent> helper_;
};

}  // namespace Halcyra::GamePlay::Agents
