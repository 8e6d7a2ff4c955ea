/*
 * Sends a guest's navigation agent to a point and tells the guest when it is near. Entering sets
 * speed and destination, updates watch the distance, and leaving lowers the arrival flag.
 */
#include "game/guests/WalkToPoint.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/guests/GuestAgent.h"

namespace Halcyra::GamePlay::Guests {

Engine::Routine WalkToPoint::EnterState() {
    if (Engine::NavMeshAgent* agent = NavigationAgent()) agent->setSpeed(walkSpeed);
    if (Guests::GuestAgent* guest = Agents::GuestState::GuestAgent()) SetDestination(guest->TargetPos);
    return State::EnterState();
}

void WalkToPoint::UpdateState() {
    if (!EnteredState) return;
    Engine::NavMeshAgent* agent = NavigationAgent();
    // Arrival is not judged while the path is still pending.
    if (!agent || agent->pathPending()) return;
    if (agent->remainingDistance() <= kArrivalDistance) {
        // Set again on every update inside the radius.
        if (Guests::GuestAgent* guest = Agents::GuestState::GuestAgent()) guest->reachedTargetPoint = true;
    } else {
        ObstacleAvoidance();
    }
}

Engine::Routine WalkToPoint::ExitState() {
    if (Guests::GuestAgent* guest = Agents::GuestState::GuestAgent()) guest->reachedTargetPoint = false;
    co_return;
}

}  // namespace Halcyra::GamePlay::Guests
