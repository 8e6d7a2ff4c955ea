/*
 * Connects the rows of the office panel to the manager controller. Enabling the panel gives the
 * row buttons their callbacks. A money press logs, buys and redraws at once, while a video press
 * only asks for an ad, and the level is given when RewardCallback receives a finished result with
 * the matching event id. Both paths end in SetAllButtonData, which reads the levels back from the
 * controller.
 */
#include "game/management/ManagerControllerUI.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/haptics/HapticManager.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/management/HotelNameUI.h"
#include "game/management/ManagerController.h"
#include "game/management/RewardedRow.h"
#include "game/management/RowBump.h"
#include "game/management/UpgradeButton.h"

namespace Halcyra::GamePlay::HotelManagement::ManagerOffice {
namespace {

using Analytics::ParametricAnalyticsManager;
using UnlockSystem::UnlockType;

}  // namespace

void ManagerControllerUI::OnEnable() {
    ManagementUI::OnEnable();
    if (UpgradeButton* row = GetButton(ActionType::PlayerCapacity)) {
        row->SetMoneyFunction([this] { IncreasePlayerCapacity(); });
        row->SetRewardedFunction([this] { WatchCapacityAd(); });
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseBookingPrice)) {
        row->SetMoneyFunction([this] { IncreaseBookingPrice(); });
        row->SetRewardedFunction([this] { WatchIncreaseBookingPriceAd(); });
    }
    // The rename action sits on the rewarded button, yet it asks for no video.
    if (UpgradeButton* row = GetButton(ActionType::ChangeHotelName))
        row->SetRewardedFunction([this] { ChangeHotelName(); });
}

// OnEnable adds listeners each time it runs, so they are dropped here to keep one set per enable.
void ManagerControllerUI::OnDisable() {
    ManagementUI::OnDisable();
    for (ActionType type :
         {ActionType::PlayerCapacity, ActionType::IncreaseBookingPrice, ActionType::ChangeHotelName})
        if (UpgradeButton* row = GetButton(type)) row->RemoveListeners();
}

// Comparing the state before and after the base call logs an entry only when the panel goes from
// closed to open; opening an open panel logs nothing.
void ManagerControllerUI::OpenPanel() {
    const bool wasOpen = IsOpen();
    ManagementUI::OpenPanel();
    if (!wasOpen && IsOpen()) ParametricAnalyticsManager::LogEnteredDepartment(ManagerController::kEventId);
}

// The bar shows the level reached and the price belongs to the one after it: at level 2, two pips
// are lit and entry 3's price is shown. The rename row has no level and is left alone.
void ManagerControllerUI::SetAllButtonData() {
    const ManagerController* office = managerController.get();
    if (!office) return;
    if (UpgradeButton* row = GetButton(ActionType::PlayerCapacity)) {
        row->SetLevelBar(office->currentCapacityLevel);
        row->SetUpgradeData(office->GetNextCapacityLevel());
    }
    if (UpgradeButton* row = GetButton(ActionType::IncreaseBookingPrice)) {
        row->SetLevelBar(office->bookingPriceLevel);
        row->SetUpgradeData(office->GetNextBookingPriceLevel());
    }
}

void ManagerControllerUI::IncreasePlayerCapacity() {
    ManagerController* office = managerController.get();
    if (!office) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    BumpRow(GetButton(ActionType::PlayerCapacity), kBumpTweenId);
    // Logged before the purchase, so the event carries the level being left: buying level 3 logs
    // 2.
    ParametricAnalyticsManager::LogPlayerCapacityUpgrade(office->currentCapacityLevel, UnlockType::Currency);
    office->IncreaseCapacity(false);
    // Raised after the increase, so listeners that read the controller see the new level.
    OnUpgradeBought.Invoke(ActionType::PlayerCapacity);
    // Refreshes both rows, since the money just spent may put the other row's price out of reach.
    SetAllButtonData();
}

void ManagerControllerUI::IncreaseBookingPrice() {
    ManagerController* office = managerController.get();
    if (!office) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    BumpRow(GetButton(ActionType::IncreaseBookingPrice), kBumpTweenId);
    ParametricAnalyticsManager::LogBookingPriceUpgrade(office->bookingPriceLevel, UnlockType::Currency);
    office->IncreaseBookingPrice(false);
    OnUpgradeBought.Invoke(ActionType::IncreaseBookingPrice);
    SetAllButtonData();
}

// The flag goes in by reference: AskForVideo clears it and RewardCallback sets it again.
void ManagerControllerUI::WatchCapacityAd() {
    AskForVideo(canWatchCapacityAd, kCapacityEventId);
}

void ManagerControllerUI::WatchIncreaseBookingPriceAd() {
    AskForVideo(canWatchCollectSpeedAd, kBookingPriceEventId);
}

void ManagerControllerUI::RewardCallback(RwCallback result, const std::string& eventId) {
    // Spinners and both flags come back before the result is looked at, so a video that did not
    // finish still leaves the rows ready for another try.
    EnableSpinners();
    canWatchCollectSpeedAd = canWatchCapacityAd = true;
    if (eventId.empty() || result != RwCallback::Finished) return;
    if (eventId == kCapacityEventId)
        GiveCapacityReward();
    else if (eventId == kBookingPriceEventId)
        GiveBookingPriceReward();
}

// A free increase: no money is spent and OnUpgradeBought is not raised.
void ManagerControllerUI::GiveCapacityReward() {
    ManagerController* office = managerController.get();
    if (!office) return;
    ParametricAnalyticsManager::LogPlayerCapacityUpgrade(office->currentCapacityLevel, UnlockType::Ads);
    office->IncreaseCapacity(true);
    SetAllButtonData();
}

void ManagerControllerUI::GiveBookingPriceReward() {
    ManagerController* office = managerController.get();
    if (!office) return;
    ParametricAnalyticsManager::LogBookingPriceUpgrade(office->bookingPriceLevel, UnlockType::Ads);
    office->IncreaseBookingPrice(true);
    SetAllButtonData();
}

void ManagerControllerUI::ChangeHotelName() {
    Zember::Ostrin::Analytics::AnalyticsManager::LogHotelNameClicked();
    if (HotelNameUI* rename = hotelNameUI.get()) rename->OpenHotelNameUI();
    SetAllButtonData();
    ClosePanel();
}

}  // namespace Halcyra::GamePlay::HotelManagement::ManagerOffice
