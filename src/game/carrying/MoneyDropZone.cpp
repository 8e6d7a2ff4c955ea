/*
 * Collects a money pile while the porter stands on it. Entering starts a routine that empties the
 * stack, waits and looks again; it has no end of its own and runs until it is stopped.
 */
#include "game/carrying/MoneyDropZone.h"

#include "engine/routines/Waits.h"
#include "game/carrying/Money.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::GamePlay {

void MoneyDropZone::OnEnable() {
    FloorSystem::FloorManager::AllMoneyCollected.Add<&MoneyDropZone::ResetMoneys>(this);
}

void MoneyDropZone::OnDisable() {
    // Must name the same method and object as OnEnable, or the event would keep calling a disabled
    // pile.
    FloorSystem::FloorManager::AllMoneyCollected.Remove<&MoneyDropZone::ResetMoneys>(this);
    collectRoutine.reset();
}

void MoneyDropZone::OnInteractEnter() {
    // The old routine goes first, so that two of them never empty the same pile.
    if (collectRoutine.IsRunning()) StopRoutine(collectRoutine);
    collectRoutine.reset();
    if (!isActiveAndEnabled()) return;
    collectRoutine = StartRoutine(Collect());
}

void MoneyDropZone::OnInteractExit() {
    if (collectRoutine.IsRunning()) StopRoutine(collectRoutine);
    collectRoutine.reset();
}

void MoneyDropZone::ResetMoneys() {
    if (ProductStack* stack = productStack.get()) stack->ClearStack();
}

Engine::Routine MoneyDropZone::Collect() {
    while (true) {
        while (ProductStack* stack = productStack.get()) {
            if (stack->IsEmpty()) break;
            StackableProduct* top = stack->Pop();
            // With three bundles the top one gets 0.024 s, the next 0.012 s and the bottom one 0
            // s.
            if (!top) break;
            // The count left under it staggers the flights: all start now, the bottom one first.
            if (auto* money = dynamic_cast<Money*>(top))
                money->CollectMoney(static_cast<float>(stack->CurrentObjCount()) * kCollectStagger);
            else
                co_await Engine::NextFrame{};
        }
        co_await Engine::WaitForSeconds{checkInterval};
    }
}

}  // namespace Halcyra::GamePlay
