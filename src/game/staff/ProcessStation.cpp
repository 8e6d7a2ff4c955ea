/*
 * Takes in products, uses them up over time and turns each into money. The player's products come
 * through the hand-in routine that OnInteractEnter starts, while helpers call InsertProduct
 * directly; both ways end on the grid in customerStack. InsertProduct starts Process unless it is
 * already running, and Process counts the time frame by frame, consumes, pays and stops when the
 * grid is empty. Unlocking activates the station and adds it to its floor's list, from which
 * helpers choose where to deliver.
 */
#include "game/staff/ProcessStation.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/haptics/HapticManager.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/floors/UtilityFloor.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/staff/StationStorey.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::GamePlay {

FloorSystem::UtilityFloor* ProcessStation::BelongingUtilityFloor() {
    // Only a found floor is remembered; after a failed search the next call looks again.
    if (!belongingUtilityFloor && gameObject())
        belongingUtilityFloor = gameObject()->GetComponentInParent<FloorSystem::UtilityFloor>(true);
    return belongingUtilityFloor.get();
}

float ProcessStation::ItemProcessTime() const {
    const ProductStack* grid = customerStack.get();
    return grid && grid->productData ? grid->productData->ProcessTime() : 0.0f;
}

int ProcessStation::Weight() const {
    const ProductStack* grid = customerStack.get();
    // InsertProduct does not check the limit, so the count may pass it: a limit of 6 with 8
    // products gives 0 here, not -2.
    return grid ? std::max(0, grid->Limit() - grid->CurrentObjCount()) : 0;
}

void ProcessStation::OnInteractEnter() {
    // Entering again without leaving must not keep two hand-in loops alive, which would double the
    // pace.
    if (productUnloadCor) StopRoutine(productUnloadCor);
    productUnloadCor = StartRoutine(UnloadCor());
}

void ProcessStation::OnInteractExit() {
    if (Player* porter = Player::Instance())
        if (LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack()) stack->CloseMaxText();
    // UnloadCor loops without an end of its own, so leaving has to stop it.
    if (productUnloadCor) StopRoutine(productUnloadCor);
    productUnloadCor.reset();
}

Engine::Routine ProcessStation::UnloadCor() {
    while (true) {
        co_await Engine::WaitForSeconds{kItemLoadDelay};
        GiveNProduct();
    }
}

void ProcessStation::GiveNProduct() {
    Player* porter = Player::Instance();
    LimitedMultiTypeStack* stack = porter ? porter->LimitedMultiTypeStack() : nullptr;
    ProductStack* grid = customerStack.get();
    if (!stack || !grid) return;
    const PlayerMovement* movement = porter->PlayerMovement();
    // The amount is an upper bound: set to 3 with 2 products left, the step hands in 2 and breaks
    // off.
    for (int i = 0; i < productDropAmount; ++i) {
        if (stack->IsEmpty() || grid->IsFull()) break;
        // Handed in only while the porter stands still: walking past hands in nothing.
        if (movement && movement->IsMoving()) continue;
        // The stack may hold products and still have none of this station's kind; the pop then
        // gives null and the step ends.
        StackableProduct* product = stack->Pop(productType);
        if (!product) {
            Engine::Log::Warning("Product Null", this);
            break;
        }
        Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
        OnProductDropped.Invoke();
        InsertProduct(product);
    }
}

void ProcessStation::InsertProduct(StackableProduct* product) {
    ProductStack* grid = customerStack.get();
    if (!grid || !product) return;
    grid->Push(product);
    // A running Process also picks up products added later, so they only need pushing. A second
    // routine would add the frame time to the shared timer twice.
    if (!isProcessing) processCor_ = StartRoutine(Process());
}

Engine::Routine ProcessStation::Process() {
    isProcessing = true;
    ShowIdle(false);
    // The handle is read again each frame, so processing also ends if the grid goes away.
    while (ProductStack* grid = customerStack.get()) {
        if (grid->IsEmpty()) break;
        itemProcessTimer += Engine::Time::deltaTime();
        // A used product leaves the grid a little later (queued consumption); only products
        // not yet queued are paid for, so a processing time shorter than that delay cannot
        // pay twice for one product.
        if (itemProcessTimer > ItemProcessTime() && grid->CurrentObjCount() > grid->ConsumeCount()) {
            // Set to zero, not lowered by the processing time, so the excess is dropped: at 2 s
            // per product and a timer of 2.03, the next product still needs more than 2 s.
            itemProcessTimer = 0.0f;
            grid->Consume(1);
            Pay();
        }
        co_await Engine::NextFrame{};
    }
    isProcessing = false;
    ShowIdle(true);
}

// The value is read now, so a remote change reaches products already on the grid.
void ProcessStation::Pay() {
    const ProductStack* grid = customerStack.get();
    const int value = grid && grid->productData ? grid->productData->Value() : 0;
    if (MoneyManager* money = MoneyManager::Instance())
        money->ProduceMoney(moneyBounds.get(), gameObject()->layer(), BelongingUtilityFloor(), value);
    else
        Engine::Log::Error("MoneyManager missing !", this);
}

void ProcessStation::ShowIdle(bool idle) {
    if (Engine::GameObject* marker = sleepingEmoji.get()) marker->SetActive(idle);
}

void ProcessStation::CoolUnlock() {
    gameObject()->SetActive(true);
    if (const FloorSystem::UtilityFloor* storey = BelongingUtilityFloor()) {
        // The search includes the station's inactive ancestors; a rewarded zone among them makes
        // the event count as an ad unlock, otherwise as a currency one.
        const bool underVideoZone =
            gameObject()->GetComponentInParent<UnlockSystem::RewardedUnlockable>(true);
        Analytics::ParametricAnalyticsManager::LogProcessStation(
            stationNumber, storey->floorId, storey->floorType,
            underVideoZone ? UnlockSystem::UnlockType::Ads : UnlockSystem::UnlockType::Currency);
    }
    Open();
}

// Opens the station just as CoolUnlock does, but logs no analytics event.
void ProcessStation::InstantUnlock() {
    gameObject()->SetActive(true);
    Open();
}

void ProcessStation::Open() {
    ShowIdle(!isProcessing);
    if (FloorSystem::UtilityFloor* storey = BelongingUtilityFloor()) storey->AppendToFloorStations(this);
}

int ProcessStation::Price() const {
    // The free station returns before the price lookup, which is therefore asked only about the
    // other numbers.
    if (stationNumber == 0) return 0;
    return RemoteSet::ConfigurableUnlockableData::ProcessStationPrice(StationStoreyOf(*this), stationNumber);
}

std::string ProcessStation::EventId() const {
    // Station 3 on storey 2 gives "2_ProcessStation_3". Saved keys begin with this text, so a
    // changed format would no longer match them.
    return std::to_string(StationStoreyOf(*this)) + "_ProcessStation_" + std::to_string(stationNumber);
}

}  // namespace Halcyra::GamePlay
