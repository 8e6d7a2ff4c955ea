/*
 * Connects the HR office's three rows to the controller that does the hiring and upgrading. A
 * money click buys directly, a video click asks for an ad whose result comes back through
 * RewardCallback, and both end in the same controller calls with a different free flag. What the
 * rows show is read from the controller, so SetAllButtonData has to follow a change of level or
 * hire count. A hire runs as a routine, since it closes the panel for a moment.
 */
#include "game/management/HrControllerUI.h"

#include "engine/routines/Waits.h"
#include "framework/haptics/HapticManager.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/core/HrUpgradeType.h"
#include "game/management/HrController.h"
#include "game/management/RewardedRow.h"
#include "game/management/UpgradeButton.h"

namespace Halcyra::GamePlay::HotelManagement::HrOffice {
namespace {

using Analytics::ParametricAnalyticsManager;
using UnlockSystem::UnlockType;

void LightImpact() {
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
}

}  // namespace

void HrControllerUI::OnEnable() {
    // The base class subscribes to the ad results; without this call RewardCallback would not run.
    ManagementUI::OnEnable();
    if (UpgradeButton* row = GetButton(ActionType::HireHelper)) {
        row->SetMoneyFunction([this] { Hire(); });
        row->SetRewardedFunction([this] { WatchHireAd(); });
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseHelperCapacity)) {
        row->SetMoneyFunction([this] { IncreaseCapacity(); });
        row->SetRewardedFunction([this] { WatchCapacityAd(); });
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseHelperSpeed)) {
        row->SetRewardedFunction([this] { WatchSpeedAd(); });
        row->SetMoneyFunction([this] { IncreaseSpeed(); });
    }
}

void HrControllerUI::OnDisable() {
    ManagementUI::OnDisable();
    for (ActionType type :
         {ActionType::HireHelper, ActionType::IncreaseHelperSpeed, ActionType::IncreaseHelperCapacity})
        if (UpgradeButton* row = GetButton(type)) row->RemoveListeners();
}

void HrControllerUI::OpenPanel() {
    // The base refuses to open when the panel is already open or the porter is not inside, so the
    // entry is logged on a real change from closed to open.
    const bool wasOpen = IsOpen();
    ManagementUI::OpenPanel();
    if (!wasOpen && IsOpen()) ParametricAnalyticsManager::LogEnteredDepartment(HrController::kEventId);
}

void HrControllerUI::SetAllButtonData() {
    const HrController* office = hrController.get();
    if (!office) return;
    // With no bellboy hired, the capacity and speed rows are disabled; the first refresh after a
    // hire lifts that.
    const bool nobodyHired = office->CurrentHireCount() == 0;
    if (UpgradeButton* row = GetButton(ActionType::HireHelper)) {
        row->SetLevelBar(office->CurrentHireCount());
        // MaxHiring is asked first because HiringPrice gives 0 past its table, which would read as
        // a price.
        if (office->MaxHiring())
            row->SetUpgradeData(std::nullopt);
        else
            row->SetUpgradeData(UpgradeData{.price = office->HiringPrice()});
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseHelperCapacity)) {
        row->SetLevelBar(office->CurrentCapacityLevel());
        row->SetUpgradeData(office->GetNextCapacityUpgrade());
        row->DisableCompletely(nobodyHired);
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseHelperSpeed)) {
        row->SetLevelBar(office->CurrentSpeedLevel());
        row->SetUpgradeData(office->GetNextSpeedUpgrade());
        row->DisableCompletely(nobodyHired);
    }
}

void HrControllerUI::Hire() {
    const HrController* office = hrController.get();
    if (!office) return;
    // Logged before the hire, so the count is the number already employed: the first hire reports
    // 0.
    ParametricAnalyticsManager::LogBellboyHire(office->CurrentHireCount(), UnlockType::Currency);
    StartRoutine(HireHelper(false));
    OnUpgradeBought.Invoke(ActionType::HireHelper);
}

void HrControllerUI::GiveHireReward() {
    const HrController* office = hrController.get();
    if (!office) return;
    ParametricAnalyticsManager::LogBellboyHire(office->CurrentHireCount(), UnlockType::Ads);
    StartRoutine(HireHelper(true));
}

Engine::Routine HrControllerUI::HireHelper(bool isFree) {
    LightImpact();
    if (HrController* office = hrController.get()) office->Hire(isFree);
    ClosePanel();
    // The porter may walk off during the wait. OpenPanel then does nothing because IsInside is
    // false; if the panel has been opened again by then, the last line still refreshes the rows.
    co_await Engine::WaitForSeconds{kReopenDelay};
    OpenPanel();
    SetAllButtonData();
}

void HrControllerUI::IncreaseSpeed() {
    HrController* office = hrController.get();
    if (!office) return;
    LightImpact();
    // Has to precede the upgrade: the level reported is the one being left, so going from 2 to 3
    // logs 2.
    ParametricAnalyticsManager::LogHrUpgrade(HrUpgradeType::Speed, office->CurrentSpeedLevel(),
                                             UnlockType::Currency);
    office->IncreaseSpeedLevel(false);
    OnUpgradeBought.Invoke(ActionType::IncreaseHelperSpeed);
    SetAllButtonData();
}

void HrControllerUI::IncreaseCapacity() {
    HrController* office = hrController.get();
    if (!office) return;
    LightImpact();
    ParametricAnalyticsManager::LogHrUpgrade(HrUpgradeType::Capacity, office->CurrentCapacityLevel(),
                                             UnlockType::Currency);
    office->IncreaseCapacityLevel(false);
    OnUpgradeBought.Invoke(ActionType::IncreaseHelperCapacity);
    SetAllButtonData();
}

void HrControllerUI::WatchHireAd() {
    // The id sent here is what RewardCallback later matches to pick the reward.
    AskForVideo(canWatchHireAd, kHireEventId);
}

void HrControllerUI::WatchSpeedAd() {
    AskForVideo(canWatchSpeedAd, kSpeedEventId);
}

void HrControllerUI::WatchCapacityAd() {
    AskForVideo(canWatchCapacityAd, kCapacityEventId);
}

void HrControllerUI::RewardCallback(RwCallback result, const std::string& eventId) {
    // Runs before the filter below, for failed results and other panels' results too, so an
    // unfinished video does not leave the flags or spinners off.
    EnableSpinners();
    canWatchHireAd = canWatchSpeedAd = canWatchCapacityAd = true;
    if (eventId.empty() || result != RwCallback::Finished) return;
    // An id that belongs to another panel matches none of the three and grants nothing.
    if (eventId == kSpeedEventId)
        GiveSpeedReward();
    else if (eventId == kHireEventId)
        GiveHireReward();
    else if (eventId == kCapacityEventId)
        GiveCapacityReward();
}

void HrControllerUI::GiveSpeedReward() {
    HrController* office = hrController.get();
    if (!office) return;
    ParametricAnalyticsManager::LogHrUpgrade(HrUpgradeType::Speed, office->CurrentSpeedLevel(),
                                             UnlockType::Ads);
    // The video stands in for the price, so the call is free.
    office->IncreaseSpeedLevel(true);
    SetAllButtonData();
}

void HrControllerUI::GiveCapacityReward() {
    HrController* office = hrController.get();
    if (!office) return;
    ParametricAnalyticsManager::LogHrUpgrade(HrUpgradeType::Capacity, office->CurrentCapacityLevel(),
                                             UnlockType::Ads);
    office->IncreaseCapacityLevel(true);
    SetAllButtonData();
}

}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
