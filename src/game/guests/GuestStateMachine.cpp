/*
 * Wakes the base machine first, then hands each valid state its guest as the states are
 * registered.
 */
#include "game/guests/GuestStateMachine.h"

namespace Halcyra::GamePlay::Agents {

void GuestStateMachine::Awake() {
    StateMachine::Awake();
    RegisterStates<GuestState, Guests::GuestAgent>(
        validStates, [](GuestState& s, Guests::GuestAgent* g) { s.SetExecutingGuest(g); });
    frameLimit = 1;
}

}  // namespace Halcyra::GamePlay::Agents
