/*
 * Feeds money bundles to a pile through the money manager: a seed on a fresh game, then timed tips
 * while the pile holds fewer than the limit.
 */
#include "level/hotel/TipJar.h"

#include "engine/time/Time.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/Floor.h"

namespace Halcyra::Level {

void TipJar::Awake() {
    // Kept for Start, so a game marked as started in between still gets its seed.
    freshStart_ = !Zember::Ostrin::PlayerPrefKeys::IsGameStarted();
}

int TipJar::Count() const {
    const GamePlay::MoneyDropZone* zone = pile.get();
    const GamePlay::ProductStack* stack = zone ? zone->productStack.get() : nullptr;
    return stack ? stack->CurrentObjCount() : 0;
}

void TipJar::Start() {
    // Money on piles is not saved: seeding on every start would pay a restart.
    if (!freshStart_) return;
    if (auto* manager = GamePlay::MoneyManager::Instance())
        for (int i = 0; i < seedBundles; ++i)
            manager->ProduceMoney(pile.get(), layer, floor.get(), seedValue);
}

void TipJar::Update() {
    // A full pile pauses the timer without clearing it.
    if (tipValue <= 0 || tipInterval <= 0 || Count() >= tipUpTo) return;
    elapsed_ += Engine::Time::deltaTime();
    if (elapsed_ < tipInterval) return;
    // Keeps the remainder: at an interval of 2, 2.1 elapsed leaves 0.1 towards the next tip.
    elapsed_ -= tipInterval;
    if (auto* manager = GamePlay::MoneyManager::Instance())
        manager->ProduceMoney(pile.get(), layer, floor.get(), tipValue);
}

}  // namespace Halcyra::Level
