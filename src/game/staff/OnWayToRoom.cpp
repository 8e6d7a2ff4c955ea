/*
 * Delivers a bellboy's luggage room by room. EnterState looks up a piece in the stack, follows it
 * through its guest to the group and that group's room, and sets the room's drop zone as the
 * destination. On arrival UpdateState starts the settling, then either enters the state again for
 * the next piece or returns to idle. TargetGuestGroup on the helper carries the choice from
 * EnterState to SettleGuests.
 */
#include "game/staff/OnWayToRoom.h"

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/agents/StateMachine.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/guests/GuestGroup.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/staff/HelperIdleState.h"

namespace Halcyra::GamePlay::Staff {

namespace {
// Null when any link is missing: no group, no target room or no drop zone in the room.
RoomSystem::LuggageDropZone* DropZoneOf(const Guests::GuestGroup* group) {
    RoomSystem::Room* room = group ? group->targetRoom.get() : nullptr;
    return room ? room->LuggageDropZone() : nullptr;
}
}  // namespace

Engine::Routine OnWayToRoom::EnterState() {
    Staff::HelperAgent* helper = HelperAgent();
    LimitedMultiTypeStack* stack = helper ? helper->HelperStack() : nullptr;
    if (helper && stack) {
        auto* luggage = dynamic_cast<Luggage*>(stack->Get(ProductType::Luggage));
        // Each lookup passes a null on to the next, so a missing piece, guest or group ends in the
        // error branch below.
        auto* owner = luggage ? dynamic_cast<ILuggageGuest*>(luggage->guest.get()) : nullptr;
        Engine::GameObject* groupObject = owner ? owner->GroupObject() : nullptr;
        helper->TargetGuestGroup = groupObject ? groupObject->GetComponent<Guests::GuestGroup>() : nullptr;
        if (RoomSystem::LuggageDropZone* zone = DropZoneOf(helper->TargetGuestGroup.get()))
            SetDestination(zone->transform()->position());
        else
            Engine::Log::Error("TargetRoom Null", this);
    }
    // There is no co_await in this method, so it is a plain function: the destination is set
    // during the call itself, before the returned routine is run.
    return State::EnterState();
}

void OnWayToRoom::UpdateState() {
    if (!EnteredState) return;
    ObstacleAvoidance();
    Engine::NavMeshAgent* agent = NavigationAgent();
    if (!agent || agent->pathPending() || agent->remainingDistance() > kArrivalDistance) return;
    agent->setIsStopped(true);
    // Settling is started before the stack is tested, so pieces it takes out at once no longer
    // count below.
    SettleGuests();
    Staff::HelperAgent* helper = HelperAgent();
    LimitedMultiTypeStack* stack = helper ? helper->HelperStack() : nullptr;
    Agents::StateMachine* machine = GetStateMachine();
    if (!machine) return;
    if (!stack || stack->IsEmpty()) {
        if (helper)
            if (auto* animation = helper->AnimationController())
                animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
        machine->EnterState<HelperIdleState>();
        return;
    }
    // Cleared before the restart, or a later update could take the old path for a new arrival and
    // start the settling again.
    EnteredState = false;
    machine->StartRoutine(EnterState());
}

void OnWayToRoom::SettleGuests() {
    Staff::HelperAgent* helper = HelperAgent();
    Agents::StateMachine* machine = GetStateMachine();
    RoomSystem::LuggageDropZone* zone = helper ? DropZoneOf(helper->TargetGuestGroup.get()) : nullptr;
    if (!zone || !machine) return;
    machine->StartRoutine(zone->SettleGuestGroup(helper->HelperStack()));
}

}  // namespace Halcyra::GamePlay::Staff
