/*
 * Turns orders into state changes for one guest. Each order first stores its data in the agent's
 * public fields, then asks the state machine for the matching state, which reads them from there.
 * Update feeds the animator separately, whatever the state.
 */
#include "game/guests/GuestAgent.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/guests/FollowStaff.h"
#include "game/guests/GuestIdleState.h"
#include "game/guests/GuestStateMachine.h"
#include "game/guests/RestState.h"
#include "game/guests/WalkToPoint.h"

namespace Halcyra::GamePlay::Guests {

void GuestAgent::Awake() {
    guestStateMachine = GetComponent<Agents::GuestStateMachine>();
}

// The speed comes from the actual velocity, not from AgentSpeed, so a guest that is slowed or
// halted animates that way: a velocity of (3, 0, 4) gives 5.
void GuestAgent::Update() {
    Engine::NavMeshAgent* agent = NavigationAgent();
    Agents::CharacterAnimationController* animation = AnimationController();
    if (agent && animation)
        animation->SetAnimatorFloat(Agents::AnimationType::Speed, agent->velocity().Magnitude());
}

void GuestAgent::WalkToPoint(Engine::Vector3 point, float speed) {
    AgentSpeed = speed;
    TargetPos = point;
    // The qualifier is needed: inside this class plain WalkToPoint names the method, not the
    // state.
    if (Agents::GuestStateMachine* machine = guestStateMachine.get())
        machine->EnterState<Guests::WalkToPoint>();
}

void GuestAgent::Follow(Engine::Transform* target, float speed) {
    AgentSpeed = speed;
    FollowTarget = target;
    if (Agents::GuestStateMachine* machine = guestStateMachine.get()) machine->EnterState<FollowStaff>();
}

void GuestAgent::Rest(const RoomSystem::RestPlace& place, float speed) {
    AgentSpeed = speed;
    RestPlace = place;
    if (Agents::GuestStateMachine* machine = guestStateMachine.get()) machine->EnterState<RestState>();
}

// Tells the states apart by their dynamic type; "?" means a state is active but is none of the
// four tested here.
const char* GuestAgent::CurrentStateName() const {
    const Agents::GuestStateMachine* machine = guestStateMachine.get();
    const Agents::State* state = machine ? machine->currentState.get() : nullptr;
    if (!state) return "";
    if (dynamic_cast<const Guests::WalkToPoint*>(state)) return "WalkToPoint";
    if (dynamic_cast<const FollowStaff*>(state)) return "FollowStaff";
    if (dynamic_cast<const RestState*>(state)) return "RestState";
    if (dynamic_cast<const GuestIdleState*>(state)) return "GuestIdleState";
    return "?";
}

}  // namespace Halcyra::GamePlay::Guests
