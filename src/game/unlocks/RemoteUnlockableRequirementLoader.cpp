#include "game/unlocks/RemoteUnlockableRequirementLoader.h"

#include "game/config/ConfigurableUnlockableData.h"
#include "game/unlocks/Unlockable.h"

namespace Halcyra::GamePlay::UnlockSystem {
namespace {

void SetPrice(Unlockable* zone, int price) {
    if (!zone || zone->requirements.empty()) return;
    zone->requirements.front().requiredAmount = price;
    // The step follows the price it belongs to; a step left from an earlier price of 0
    // would never pay anything.
    zone->SetRequirementSpendAmount();
    zone->UpdateVisuals();
}

}  // namespace

void RemoteUnlockableRequirementLoader::Awake() {
    using Data = RemoteSet::ConfigurableUnlockableData;
    SetPrice(hrRoomCost.get(), Data::HrRoomCost);
    SetPrice(managerRoomCost.get(), Data::ManagerRoomCost);
    SetPrice(financeRoomCost.get(), Data::FinanceRoomCost);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
