/*
 * Puts produced money on a pile, either as a new bundle or, once the pile is full, as extra value
 * in its top bundle. The pile is checked before anything is booked on the floor, and a new bundle
 * gets its value, layer and floor before it is pushed.
 */
#include "game/carrying/MoneyManager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/Floor.h"

namespace Halcyra::GamePlay {
void MoneyManager::ProduceMoney(MoneyDropZone* moneyDropZone, int layer, FloorSystem::Floor* roomFloor,
                                int value) {
    ProductStack* pile = moneyDropZone ? moneyDropZone->productStack.get() : nullptr;
    if (!pile) {
        Engine::Log::Error("MoneyDropZone missing !", this);
        return;
    }
    // With the limit at 60 and 60 bundles lying there, producing 5 raises a top bundle worth 5 to
    // 10, and the count stays 60.
    if (pile->CurrentObjCount() >= moneyVisualLimit) {
        if (roomFloor) roomFloor->IncreaseTotalAccumulatedMoney(value);
        if (auto* top = dynamic_cast<Money*>(pile->LastObj())) top->Value += value;
        return;
    }
    const Engine::GameObject* original = moneyTemplate.get();
    if (!original) {
        Engine::Log::Error("Money template missing !", this);
        return;
    }
    // Booked only once there is a bundle to carry it, so that the books match the piles.
    if (roomFloor) roomFloor->IncreaseTotalAccumulatedMoney(value);
    // A pile without a start point spawns its bundles at its own transform.
    Engine::Transform* start = pile->stackStartPoint ? pile->stackStartPoint.get() : pile->transform();
    Engine::GameObject* go = Engine::World::Current().Instantiate(*original, start);
    auto* money = go->GetComponent<Money>();
    if (!money) {
        Engine::Log::Error("Money template has no Money !", this);
        Engine::World::Current().Destroy(go);
        return;
    }
    money->Value = value;
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*go, layer);
    money->Floor = Engine::Handle<FloorSystem::Floor>(roomFloor);
    pile->Push(money);
    // The floor lists each new bundle as well; money merged into a full pile adds no entry.
    if (roomFloor) roomFloor->moneys.emplace_back(money);
}

}  // namespace Halcyra::GamePlay
