/*
 * Moves a guest from idling to walking as soon as an update finds the idle state entered.
 */
#include "game/guests/GuestIdleState.h"

#include "game/agents/StateMachine.h"
#include "game/guests/WalkToPoint.h"

namespace Halcyra::GamePlay::Guests {

void GuestIdleState::UpdateState() {
    if (!EnteredState) return;
    if (Agents::StateMachine* machine = GetStateMachine()) machine->EnterState<Guests::WalkToPoint>();
}

}  // namespace Halcyra::GamePlay::Guests
