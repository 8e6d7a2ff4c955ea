/*
 * Sends a utility helper to its source station and fills its stack there. EnterState waits and
 * sets the destination, UpdateState starts GetProducts on arrival, and that routine enters
 * OnWayToProcessStation once the stack is full. That state comes back here when the stack is
 * empty, so the two form the helper's working loop.
 */
#include "game/staff/OnWayToSourceStation.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/agents/StateMachine.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/staff/OnWayToProcessStation.h"
#include "game/staff/SourceStation.h"

namespace Halcyra::GamePlay::Staff {

Engine::Routine OnWayToSourceStation::EnterState() {
    co_await Engine::WaitForSeconds{enterDelay};
    Staff::HelperAgent* helper = HelperAgent();
    if (SourceStation* source = helper ? helper->BelongingSourceStation() : nullptr)
        SetDestination(source->stackLoadPoint ? source->stackLoadPoint->position()
                                              : source->transform()->position());
    co_await State::EnterState();
}

void OnWayToSourceStation::UpdateState() {
    if (!StopOnArrival(kArrivalDistance)) return;
    if (getProducts_) StopRoutine(getProducts_);
    getProducts_ = StartRoutine(GetProducts());
}

Engine::Routine OnWayToSourceStation::GetProducts() {
    Staff::HelperAgent* helper = HelperAgent();
    if (!helper) co_return;
    // The flag drops on arrival, before the first product is taken and even if the source has
    // none.
    if (auto* animation = helper->AnimationController())
        animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, false);
    while (true) {
        LimitedMultiTypeStack* stack = helper->HelperStack();
        if (!stack) co_return;
        // A full stack is the only way on to the next state: with 3 of 4 places filled and an
        // empty source, the helper stays and tries again after each delay.
        if (stack->IsFull()) {
            if (Agents::StateMachine* machine = GetStateMachine())
                machine->EnterState<OnWayToProcessStation>();
            co_return;
        }
        SourceStation* source = helper->BelongingSourceStation();
        ProductStack* grid = source ? source->productSource.get() : nullptr;
        if (grid && !grid->IsEmpty())
            if (StackableProduct* product = grid->Pop()) stack->AppendToStack(product);
        co_await Engine::WaitForSeconds{productLoadDelay};
    }
}

}  // namespace Halcyra::GamePlay::Staff
