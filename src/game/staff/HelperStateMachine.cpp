/*
 * Sets up a helper's state machine: registers its states with their helper and draws its update
 * interval.
 */
#include "game/staff/HelperStateMachine.h"

#include "engine/core/Random.h"

namespace Halcyra::GamePlay::Agents {

void HelperStateMachine::Awake() {
    StateMachine::Awake();
    RegisterStates<HelperState, Staff::HelperAgent>(
        validStates, [](HelperState& s, Staff::HelperAgent* h) { s.SetExecutingHelper(h); });
    // The upper bound is exclusive, hence the + 1: 6 can be drawn, 7 cannot.
    frameLimit = Engine::Random::Range(kMinFrameLimit, kMaxFrameLimit + 1);
}

}  // namespace Halcyra::GamePlay::Agents
