/*
 * Walks a guest to the place stored in its agent's RestPlace and parks it there. Entry sets speed
 * and destination, updates test for arrival, and Arrive carries out the ending and clears
 * EnteredState so that later updates do nothing. The navigation agent stays off during the rest,
 * and leaving the state switches it back on for the next walk.
 */
#include "game/guests/RestState.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/Luggage.h"
#include "game/guests/GuestAgent.h"

namespace Halcyra::GamePlay::Guests {

Engine::Routine RestState::EnterState() {
    Guests::GuestAgent* guest = Agents::GuestState::GuestAgent();
    Engine::NavMeshAgent* agent = NavigationAgent();
    if (agent && guest) agent->setSpeed(guest->AgentSpeed);
    if (guest)
        if (const Engine::Transform* place = guest->RestPlace.restPosition.get())
            SetDestination(place->position());
    return State::EnterState();
}

void RestState::UpdateState() {
    if (!EnteredState) return;
    Engine::NavMeshAgent* agent = NavigationAgent();
    if (!agent) return;
    // A path still pending is not judged, since its remaining distance need not belong to the new
    // destination yet.
    if (agent->enabled() && !agent->pathPending() && agent->remainingDistance() <= kArrivalDistance) Arrive();
    ObstacleAvoidance();
}

void RestState::Arrive() {
    Guests::GuestAgent* guest = Agents::GuestState::GuestAgent();
    if (!guest) return;
    Agents::CharacterAnimationController* animation = guest->AnimationController();
    if (guest->agentLuggage && animation) animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
    guest->onReachedDestination.Invoke();
    // A listener may have given a new order; that order's state runs now.
    if (!EnteredState) return;
    if (Engine::NavMeshAgent* agent = NavigationAgent()) {
        // Stopped and cleared while still enabled, then switched off before the guest is moved, so
        // navigation does not work against the exact placement below.
        agent->setIsStopped(true);
        agent->ResetPath();
        agent->setEnabled(false);
    }
    const RoomSystem::RestPlace& place = guest->RestPlace;
    if (const Engine::Transform* at = place.restPosition.get())
        guest->transform()->SetPositionAndRotation(at->position(), at->rotation());
    if (guest->IsSettling)
        if (Luggage* luggage = guest->agentLuggage.get()) luggage->gameObject()->SetActive(false);
    if (Engine::ParticleSystem* effect = place.restParticle.get()) effect->Play();
    if (animation) animation->SetAnimatorTrigger(place.animationType);
    // Ends the work per frame; otherwise UpdateState would go on calling ObstacleAvoidance for a
    // resting guest.
    EnteredState = false;
}

Engine::Routine RestState::ExitState() {
    if (Engine::NavMeshAgent* agent = NavigationAgent()) agent->setEnabled(true);
    return State::ExitState();
}

}  // namespace Halcyra::GamePlay::Guests
