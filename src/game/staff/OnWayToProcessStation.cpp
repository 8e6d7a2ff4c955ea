/*
 * Brings a utility helper's load to a process station on its own floor and hands it in. EnterState
 * picks the station and sets the destination, UpdateState starts GiveProducts on arrival, and that
 * routine empties the stack before it sends the helper back to the source. The station is chosen
 * once per trip, so a helper at a full one waits there for room.
 */
#include "game/staff/OnWayToProcessStation.h"

#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/RandomExtensions.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/agents/StateMachine.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/UtilityFloor.h"
#include "game/staff/OnWayToSourceStation.h"
#include "game/staff/ProcessStation.h"

namespace Halcyra::GamePlay::Staff {

void OnWayToProcessStation::Awake() {
    currentFloor = gameObject()->GetComponentInParent<FloorSystem::UtilityFloor>(true);
}

ProcessStation* OnWayToProcessStation::PickProcessStation() {
    FloorSystem::UtilityFloor* storey = currentFloor.get();
    if (!storey) return nullptr;
    std::vector<ProcessStation*> stations;
    std::vector<int> weights;
    for (const auto& station : storey->unlockedProcessStations) {
        if (!station) continue;
        stations.push_back(station.get());
        // The weight is the number of free places, so stations with 6 and 2 free places enter the
        // draw with 6 and 2.
        weights.push_back(station->Weight());
    }
    return Zember::Ostrin::RandomExtensions::GetWeightedRandomItem(stations, weights);
}

Engine::Routine OnWayToProcessStation::EnterState() {
    // The first choice is made before the delay, so it rests on the free places at this moment and
    // not on those at arrival.
    targetProcessStation = PickProcessStation();
    co_await Engine::WaitForSeconds{enterDelay};
    // Nothing to deliver to until the storey's first station is bought.
    while (!targetProcessStation) {
        targetProcessStation = PickProcessStation();
        if (targetProcessStation) break;
        co_await Engine::WaitForSeconds{enterDelay};
    }
    if (ProcessStation* station = targetProcessStation.get()) {
        // Without a load point the helper walks to the station's own position.
        Engine::Transform* point =
            station->stackLoadPoint ? station->stackLoadPoint.get() : station->transform();
        SetDestination(point->position());
    }
    co_await State::EnterState();
}

void OnWayToProcessStation::UpdateState() {
    if (!StopOnArrival(kArrivalDistance)) return;
    if (giveProducts_) StopRoutine(giveProducts_);
    giveProducts_ = StartRoutine(GiveProducts());
}

Engine::Routine OnWayToProcessStation::GiveProducts() {
    Staff::HelperAgent* helper = HelperAgent();
    if (!helper) co_return;
    while (true) {
        LimitedMultiTypeStack* stack = helper->HelperStack();
        if (!stack) co_return;
        // Tested before each hand-in, so the helper leaves one productUnloadDelay after giving its
        // last product.
        if (stack->IsEmpty()) {
            if (auto* animation = helper->AnimationController())
                animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
            if (Agents::StateMachine* machine = GetStateMachine())
                machine->EnterState<OnWayToSourceStation>();
            co_return;
        }
        ProcessStation* station = targetProcessStation.get();
        ProductStack* grid = station ? station->customerStack.get() : nullptr;
        // Room is checked before the pop, because a popped product has already left the helper's
        // stack and needs a place to go. When the grid is full, the step is skipped and tried
        // again after the delay.
        if (grid && !grid->IsFull())
            if (StackableProduct* product = stack->Pop(station->productType)) station->InsertProduct(product);
        co_await Engine::WaitForSeconds{productUnloadDelay};
    }
}

}  // namespace Halcyra::GamePlay::Staff
