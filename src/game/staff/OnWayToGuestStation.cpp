/*
 * Takes a bellboy to a luggage counter and loads his stack there. EnterState polls until a counter
 * can be chosen and sets the destination, UpdateState watches for the arrival, and GetGuests then
 * moves the pieces one at a time and picks the next state. The steps share the chosen counter
 * through luggageLoader, a handle that GetGuests reads again after each wait.
 */
#include "game/staff/OnWayToGuestStation.h"

#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "framework/core/RandomExtensions.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/agents/StateMachine.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/guests/GuestManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/rooms/RoomManager.h"
#include "game/staff/HelperIdleState.h"
#include "game/staff/OnWayToRoom.h"

namespace Halcyra::GamePlay::Staff {

Engine::Routine OnWayToGuestStation::EnterState() {
    // While this is false StopOnArrival reports nothing, so the wait below cannot be taken for an
    // arrival.
    EnteredState = false;
    while (true) {
        const Guests::GuestManager* guests = Guests::GuestManager::Instance();
        if (guests && guests->HasLuggage) {
            luggageLoader = PickLuggageLoader();
            if (luggageLoader) break;
        }
        // Reached both when no luggage is waiting and when no counter could be chosen; without the
        // wait the loop would never give the frame back.
        co_await Engine::WaitForSeconds{guestCollectDelay};
    }
    SetDestination(luggageLoader->stackLoadPoint ? luggageLoader->stackLoadPoint->position()
                                                 : luggageLoader->transform()->position());
    co_await State::EnterState();
}

Guests::LuggageLoader* OnWayToGuestStation::PickLuggageLoader() {
    Guests::GuestManager* guests = Guests::GuestManager::Instance();
    if (!guests) return nullptr;
    std::vector<Guests::LuggageLoader*> counters;
    std::vector<int> weights;
    for (const auto& counter : guests->luggageLoaders) {
        if (!counter) continue;
        // Both lists grow together, so the same index means the same counter in each; empty
        // handles are left out of both.
        counters.push_back(counter.get());
        weights.push_back(counter->Weight());
    }
    return Zember::Ostrin::RandomExtensions::GetWeightedRandomItem(counters, weights);
}

void OnWayToGuestStation::UpdateState() {
    if (!StopOnArrival(kArrivalDistance)) return;
    // Only one loading routine may run, as two would both move pieces from the counter to the same
    // stack.
    if (getGuests_) StopRoutine(getGuests_);
    getGuests_ = StartRoutine(GetGuests());
}

Engine::Routine OnWayToGuestStation::GetGuests() {
    Staff::HelperAgent* helper = HelperAgent();
    LimitedMultiTypeStack* stack = helper ? helper->HelperStack() : nullptr;
    Agents::StateMachine* machine = GetStateMachine();
    if (!stack || !machine) co_return;
    // A stack that is full on arrival loads nothing. If it also reports empty there is nothing to
    // deliver, so he goes back to idle instead of to the rooms.
    if (stack->IsFull()) {
        if (stack->IsEmpty())
            machine->EnterState<HelperIdleState>();
        else
            machine->EnterState<OnWayToRoom>();
        co_return;
    }
    while (true) {
        Guests::LuggageLoader* counter = luggageLoader.get();
        if (counter && counter->productStack && !counter->productStack->IsEmpty()) {
            if (Luggage* luggage = counter->PopLuggage()) {
                stack->AppendToStack(luggage, stack->transform());
                if (auto* animation = helper->AnimationController())
                    animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, false);
            }
        }
        ObstacleAvoidance();
        co_await Engine::WaitForSeconds{guestCollectDelay};
        // Someone else emptied the counter before the first piece.
        if (stack->IsEmpty()) {
            machine->EnterState<HelperIdleState>();
            co_return;
        }
        const RoomSystem::RoomManager* rooms = RoomSystem::RoomManager::Instance();
        counter = luggageLoader.get();
        const bool counterEmpty = !counter || !counter->productStack || counter->productStack->IsEmpty();
        // Any one of the three ends the loading, even with a partly filled stack: with room for 3
        // and only 2 pieces at the counter, he leaves after the second.
        if ((rooms && rooms->AllServiced()) || counterEmpty || stack->IsFull()) {
            machine->EnterState<OnWayToRoom>();
            co_return;
        }
    }
}

Engine::Routine OnWayToGuestStation::ExitState() {
    if (Engine::NavMeshAgent* agent = NavigationAgent())
        agent->setObstacleAvoidanceType(Engine::ObstacleAvoidanceType::HighQuality);
    co_await State::ExitState();
}

}  // namespace Halcyra::GamePlay::Staff
