/*
 * Keeps the finance panel's figures in step with the floors and pays out the collect-all reward.
 * Awake numbers the rows, wires the buttons and installs a hook through which floor money reaches
 * OnFloorMoney, even while the panel is closed. The collect button only asks for a rewarded video;
 * the money moves when RewardCallback receives a finished result with the same event id.
 * Collecting then sets the row and total texts back to zero.
 */
#include "game/management/FinanceControllerUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/ExtensionFunctions.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/floors/FloorManager.h"
#include "game/management/FinanceController.h"
#include "game/management/FinanceFloorUI.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {
namespace {

using FloorSystem::FloorManager;

std::string Money(int amount) {
    return Zember::Ostrin::ExtensionFunctions::FormatMoney(amount);
}

}  // namespace

void FinanceControllerUI::Awake() {
    for (std::size_t i = 0; i < financeUIFloors.size(); ++i)
        if (FinanceFloorUI* row = financeUIFloors[i].get()) {
            // The row's index becomes its storey number, so the order of the list decides which
            // floor a row shows.
            row->floorNumber = static_cast<int>(i);
            row->SetMoneyText(0);
        }
    if (Engine::Text* total = allMoney.get()) total->setText(Money(0));
    if (Engine::Button* collect = collectAllButton.get())
        collect->onClick.AddListener(this, [] {
            if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
                bool exists = false;
                ads->ShowRewarded(kCollectAllMoneyEventId, exists);
            }
        });
    if (Engine::Button* close = closeButton.get()) close->onClick.AddListener(this, [this] { ClosePanel(); });
    // The figures follow the floors whether the panel is open or not; the hook holds a
    // handle, so it goes quiet once the panel is freed.
    FloorManager::FinancePanelUpdate = [self = Engine::Handle<FinanceControllerUI>(this)](int id, int floor,
                                                                                          int hotel) {
        if (FinanceControllerUI* ui = self.get()) ui->OnFloorMoney(id, floor, hotel);
    };
    // Set only when empty, so a logger installed earlier stays in place.
    if (!FloorManager::LogCollectAllEvent)
        FloorManager::LogCollectAllEvent = &Analytics::ParametricAnalyticsManager::LogCollectAllMoney;
}

void FinanceControllerUI::OnEnable() {
    ManagementUI::OnEnable();
    if (Engine::RectTransform* column = floorsParent.get()) column->anchoredPosition.y = kScrollPosition;
}

void FinanceControllerUI::OpenPanel() {
    const bool wasOpen = IsOpen();
    ManagementUI::OpenPanel();
    // Logs and raises the event only on a change from closed to open: a repeated call, or a base
    // call that leaves the panel closed, stops here.
    if (wasOpen || !IsOpen()) return;
    Analytics::ParametricAnalyticsManager::LogEnteredDepartment(FinanceController::kEventId);
    onOpened.Invoke();
}

void FinanceControllerUI::OnFloorMoney(int floorId, int floorTotal, int hotelTotal) {
    // The total is written before the row is looked up, so a floor id without a row still updates
    // it: with three rows, id 3 changes the total alone.
    if (Engine::Text* total = allMoney.get()) total->setText(Money(hotelTotal));
    if (floorId >= 0 && floorId < static_cast<int>(financeUIFloors.size()))
        if (FinanceFloorUI* row = financeUIFloors[static_cast<std::size_t>(floorId)].get())
            row->SetMoneyText(floorTotal);
}

void FinanceControllerUI::SetTotalMoney() {
    // Without a floor manager the text keeps its last figure.
    if (Engine::Text* total = allMoney.get())
        if (const FloorManager* floors = FloorManager::Instance())
            total->setText(Money(floors->TotalMoneyOnHotel));
}

void FinanceControllerUI::RewardCallback(RwCallback result, const std::string& eventId) {
    // A video that did not finish, or one shown for another event, pays nothing.
    if (eventId != kCollectAllMoneyEventId || result != RwCallback::Finished) return;
    CollectAllMoneyReward();
}

void FinanceControllerUI::CollectAllMoneyReward() {
    if (FloorManager* floors = FloorManager::Instance()) floors->CollectAllMoneys();
    // Comes after the collection, so zero overwrites any figure the floors report while being
    // emptied.
    ResetAllMoneyTexts();
}

void FinanceControllerUI::ResetAllMoneyTexts() {
    for (const auto& handle : financeUIFloors)
        if (FinanceFloorUI* row = handle.get()) row->ResetMoneyText();
    if (Engine::Text* total = allMoney.get()) total->setText(Money(0));
}

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
