/*
 * Runs two loops that meet in the product grid. Update times production and adds products, while
 * the pick-up routine, running from OnInteractEnter to OnInteractExit, moves them from the grid to
 * the porter's stack. A full grid halts production, and taking a product out lets it go on. The
 * full label follows the grid through SetMax, with maxShown_ remembering the wanted state so that
 * the label is changed only when that state changes. Both unlock calls end in Open, which enables
 * the trigger for the porter and the component for Update.
 */
#include "game/staff/SourceStation.h"

#include "engine/physics/Collider.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/haptics/HapticManager.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/floors/UtilityFloor.h"
#include "game/player/Player.h"
#include "game/staff/StationStorey.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::GamePlay {

FloorSystem::UtilityFloor* SourceStation::BelongingUtilityFloor() {
    // A failed search is not remembered, so it is repeated on the next call until a storey is
    // found.
    if (!belongingUtilityFloor && gameObject())
        belongingUtilityFloor = gameObject()->GetComponentInParent<FloorSystem::UtilityFloor>(true);
    return belongingUtilityFloor.get();
}

int SourceStation::StoreyNumber() {
    const FloorSystem::UtilityFloor* storey = BelongingUtilityFloor();
    return storey ? storey->floorId : 0;
}

void SourceStation::Awake() {
    produceInterval = RemoteSet::ConfigurableProductData::SourceProduceInterval;
}

// Not in Awake: a station built in code gets its label after the component is added.
void SourceStation::Start() {
    if (Engine::GameObject* label = maxText.get()) {
        // Read before any hide tween has run, since that tween shrinks the very scale that is kept
        // here as the shown one.
        textTargetScale = label->transform()->localScale();
        // Taking over the state set in the scene lets the first Update hide a label that was left
        // active over a grid with room.
        maxShown_ = label->activeSelf();
    }
}

void SourceStation::Update() {
    ProductStack* grid = productSource.get();
    if (!grid) return;
    if (grid->IsFull()) {
        // The grid fills one queued item at a time, after the production step that queued
        // it, so the label goes up here, when the grid is seen full.
        if (maxText && !maxShown_) SetMax(true);
        // Leaving before the timer advances freezes it: if it stood at 0.4 s when the grid was
        // seen full, it goes on from 0.4 s once there is room.
        return;
    }
    if (maxText && maxShown_) SetMax(false);
    elapsedTime += Engine::Time::deltaTime();
    if (elapsedTime > produceInterval) {
        // The overshoot is dropped, so a frame makes one production step at most: with an interval
        // of 0.95 s, a frame of 2 s still gives one step, not two.
        elapsedTime = 0.0f;
        SpawnProduct(itemSpawnAmount);
    }
}

void SourceStation::SpawnProduct(int singleSpawn) {
    ProductStack* grid = productSource.get();
    if (!grid) return;
    grid->Add(singleSpawn);
    if (grid->IsFull() && maxText && !maxShown_) SetMax(true);
}

void SourceStation::SetMax(bool value) {
    Engine::GameObject* label = maxText.get();
    if (!label) return;
    Engine::Transform* t = label->transform();
    // Its own target only: the hide tween's id is shared by every station.
    Engine::Tweens::KillTarget(t);
    // Set as soon as the change begins, not when the tween ends; otherwise Update would restart
    // the shrinking on every frame.
    maxShown_ = value;
    if (value) {
        // A hide tween killed halfway leaves the label at some smaller scale, so the full scale is
        // written back outright.
        t->setLocalScale(textTargetScale);
        label->SetActive(true);
        return;
    }
    // The callback runs after this call has returned, so it holds a handle and looks the label up
    // again instead of keeping a raw pointer.
    Engine::Handle<Engine::GameObject> hidden(label);
    Engine::Tweens::Scale(t, 0.0f, kMaxTextHideDuration).SetId(kMaxTextHideTweenId).OnComplete([hidden] {
        if (Engine::GameObject* g = hidden.get()) g->SetActive(false);
    });
}

void SourceStation::OnInteractEnter() {
    // Entering twice without an exit would otherwise leave two loops running and double the
    // pick-up rate.
    if (productLoadCor) StopRoutine(productLoadCor);
    productLoadCor = StartRoutine(LoadCor());
}

void SourceStation::OnInteractExit() {
    if (Player* porter = Player::Instance())
        if (LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack()) stack->CloseMaxText();
    if (productLoadCor) StopRoutine(productLoadCor);
    productLoadCor.reset();
}

Engine::Routine SourceStation::LoadCor() {
    // The loop has no end of its own; it runs until OnInteractEnter or OnInteractExit stops the
    // routine.
    while (true) {
        CollectNProduct();
        co_await Engine::WaitForSeconds{ItemLoadDelay};
    }
}

void SourceStation::CollectNProduct() {
    ProductStack* grid = productSource.get();
    Player* porter = Player::Instance();
    LimitedMultiTypeStack* stack = porter ? porter->LimitedMultiTypeStack() : nullptr;
    if (!grid || !stack || grid->IsEmpty()) return;
    if (stack->IsFull()) {
        stack->OpenMaxText();
        return;
    }
    for (int i = 0; i < itemSpawnAmount; ++i) {
        // Tested again for each product and before Pop, because a popped product is not put back.
        // If three are due and the stack is full after two, the third stays in the grid and the
        // stack's full text opens.
        if (stack->IsFull()) {
            stack->OpenMaxText();
            break;
        }
        if (grid->IsEmpty()) break;
        StackableProduct* product = grid->Pop();
        if (!product) break;
        OnProductCollected.Invoke();
        Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
        stack->AppendToStack(product);
    }
}

void SourceStation::CoolUnlock() {
    // Only this way of unlocking is logged, and only when a storey is found to log; InstantUnlock
    // opens the station silently.
    if (const FloorSystem::UtilityFloor* storey = BelongingUtilityFloor())
        Analytics::ParametricAnalyticsManager::LogSourceStation(storey->floorId, storey->floorType);
    Open();
}

void SourceStation::InstantUnlock() {
    Open();
}

void SourceStation::Open() {
    if (Engine::Collider* trigger = sourceTrigger.get()) trigger->setEnabled(true);
    if (UnlockSystem::RewardedUnlockable* helperZone = utilityHelper.get())
        if (!helperZone->IsUnlocked) helperZone->UnlockableIsActive(true);
    setEnabled(true);
}

int SourceStation::Price() const {
    if (stationNumber == 0) return 0;
    // The price depends on the storey alone, so stations 1 and 2 of one storey cost the same.
    return RemoteSet::ConfigurableUnlockableData::SourceStationPrice(StationStoreyOf(*this));
}

std::string SourceStation::EventId() const {
    // Station 1 on storey 3 gives "3_SourceStation_1"; changing the format would detach the keys
    // already saved under it.
    return std::to_string(StationStoreyOf(*this)) + "_SourceStation_" + std::to_string(stationNumber);
}

}  // namespace Halcyra::GamePlay
