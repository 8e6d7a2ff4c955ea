/*
 * Keeps two upgrade levels, carrying capacity and booking price, and turns them into effects: a
 * stack size on the player and a sum added to three static room values. Awake fills the lists from
 * the config tables, Load replays the saved levels as free purchases, and paid purchases run
 * through the same two methods with a charge and a save on top. The room values are static and
 * outlive the component, so two static fields record which levels they already contain, and
 * ApplyBookingLevels settles the difference after a purchase, a load or a remote delivery.
 */
#include "game/management/ManagerController.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/RemoteConfigManager.h"
#include "game/management/OfficeUnlock.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay::HotelManagement::ManagerOffice {
namespace {

using Key = Zember::Ostrin::PlayerPrefKeys::Key;
using Tables = RemoteSet::ConfigurableManagerData;

}  // namespace

// Table row k-1 feeds list entry k, and entry 0 keeps its own values. With 6 entries and 3 rows,
// entries 1 to 3 are filled while 4 and 5 stay as they were. The amount table bounds each loop, so
// its price table needs at least as many rows.
void ManagerController::Awake() {
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance()) saves->AppendSavable(this);
    if (UpgradeList* list = playerCapacityUpgradeList.get())
        for (std::size_t k = 1; k < list->upgradeList.size() && k <= Tables::PlayerCapacityUpgrade.size();
             ++k) {
            list->upgradeList[k].price = Tables::PlayerCapacityUpgradePrices[k - 1];
            list->upgradeList[k].amount = static_cast<float>(Tables::PlayerCapacityUpgrade[k - 1]);
        }
    if (UpgradeList* list = bookingPriceUpgradeList.get())
        for (std::size_t k = 1; k < list->upgradeList.size() && k <= Tables::BookingPriceUpgradeAmount.size();
             ++k) {
            list->upgradeList[k].amount = static_cast<float>(Tables::BookingPriceUpgradeAmount[k - 1]);
            list->upgradeList[k].price = Tables::BookingPriceUpgradePrices[k - 1];
        }
    RemoteSet::RemoteConfigManager::OnRemoteConfigLoaded.Add(this, [this] { ApplyBookingLevels(); });
    subscribed_ = true;
}

ManagerController::~ManagerController() {
    OnDestroy();
}

// The flag lets this run twice, from the engine and again from the destructor.
void ManagerController::OnDestroy() {
    if (subscribed_) RemoteSet::RemoteConfigManager::OnRemoteConfigLoaded.RemoveAllOf(this);
    subscribed_ = false;
}

int ManagerController::Price() const {
    return RemoteSet::ConfigurableUnlockableData::ManagerRoomCost;
}

void ManagerController::CoolUnlock() {
    Analytics::ParametricAnalyticsManager::LogDepartmentUnlock(kEventId);
    GrowOffice(*this, kUnlockFrom, kUnlockDuration, kUnlockTweenId);
}

void ManagerController::InstantUnlock() {
    ShowOffice(*this);
}

// The level goes up first, so the index names the level being bought: going from 0 to 1 charges
// entry 1's price.
void ManagerController::IncreaseCapacity(bool free) {
    const UpgradeList* list = playerCapacityUpgradeList.get();
    if (!list || currentCapacityLevel >= list->TopLevel()) return;
    ++currentCapacityLevel;
    const UpgradeData& level = list->upgradeList[static_cast<std::size_t>(currentCapacityLevel)];
    Player* porter = Player::Instance();
    if (!free)
        if (auto* money = porter ? porter->PlayerMoney() : nullptr) money->SpendMoney(level.price);
    // The amount replaces the stack size instead of adding to it, so a replay ends on the last
    // level's size.
    if (LimitedMultiTypeStack* stack = porter ? porter->LimitedMultiTypeStack() : nullptr)
        stack->SetStackSize(static_cast<int>(level.amount));
    // Free steps, from a load or a video, skip this save.
    if (!free) SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(*this);
}

// Only the level and the charge are handled here; ApplyBookingLevels adds the amount, so a level
// already counted is not added twice.
void ManagerController::IncreaseBookingPrice(bool free) {
    const UpgradeList* list = bookingPriceUpgradeList.get();
    if (!list || bookingPriceLevel >= list->TopLevel()) return;
    ++bookingPriceLevel;
    if (!free) {
        Player* porter = Player::Instance();
        if (auto* money = porter ? porter->PlayerMoney() : nullptr)
            money->SpendMoney(list->upgradeList[static_cast<std::size_t>(bookingPriceLevel)].price);
    }
    ApplyBookingLevels();
    if (!free) SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(*this);
}

// With 0 levels in force and 3 bought, levels 1, 2 and 3 are added; a second call changes nothing.
// With 3 in force and 1 bought, levels 3 and 2 are taken off.
void ManagerController::ApplyBookingLevels() {
    if (bookingDelivery_ != RemoteSet::RemoteConfigManager::AppliedDelivery()) {
        bookingDelivery_ = RemoteSet::RemoteConfigManager::AppliedDelivery();
        bookingLevelsInForce_ = 0;  // the delivery set the values afresh
    }
    while (bookingLevelsInForce_ < bookingPriceLevel) AddBookingLevel(++bookingLevelsInForce_, +1);
    // A fresh start of the progress in the same process (the save wiped) takes back what
    // the values still hold of the earlier run.
    while (bookingLevelsInForce_ > bookingPriceLevel) AddBookingLevel(bookingLevelsInForce_--, -1);
}

void ManagerController::AddBookingLevel(int level, int sign) {
    const UpgradeList* list = bookingPriceUpgradeList.get();
    if (!list || level <= 0 || level > list->TopLevel()) return;
    // The cast drops any fraction both when adding and when removing, so the two cancel out while
    // the list entry stays the same.
    const int add = sign * static_cast<int>(list->upgradeList[static_cast<std::size_t>(level)].amount);
    using Product = RemoteSet::ConfigurableProductData;
    Product::BaseRoomValue += add;
    Product::KingSuiteValue += add;
    Product::HoneyMoonSuiteValue += add;
}

std::optional<UpgradeData> ManagerController::GetNextCapacityLevel() const {
    const UpgradeList* list = playerCapacityUpgradeList.get();
    return list ? list->Next(currentCapacityLevel) : std::nullopt;
}

std::optional<UpgradeData> ManagerController::GetNextBookingPriceLevel() const {
    const UpgradeList* list = bookingPriceUpgradeList.get();
    return list ? list->Next(bookingPriceLevel) : std::nullopt;
}

// Only the levels are stored; Load rebuilds their effects.
void ManagerController::Save() {
    Engine::PlayerPrefs::SetInt(Key::ManagerControllerCurrentCapacityLevel, currentCapacityLevel);
    Engine::PlayerPrefs::SetInt(Key::ManagerControllerCurrentBookingPriceLevel, bookingPriceLevel);
}

void ManagerController::Load() {
    InitManager(Engine::PlayerPrefs::GetInt(Key::ManagerControllerCurrentCapacityLevel, 0),
                Engine::PlayerPrefs::GetInt(Key::ManagerControllerCurrentBookingPriceLevel, 0));
}

void ManagerController::InitManager(int capacityLevel, int collectSpeedLevel) {
    // From the start state every time: the save manager may load a savable twice.
    currentCapacityLevel = 0;
    bookingPriceLevel = 0;
    // A saved level above the list's top ends at the top, because the surplus calls return early.
    for (int i = 0; i < capacityLevel; ++i) IncreaseCapacity(true);
    for (int i = 0; i < collectSpeedLevel; ++i) IncreaseBookingPrice(true);
    // Needed when the saved booking level is 0: the loop above does not run, and levels still in
    // force must be taken off.
    ApplyBookingLevels();
}

// Clears the bookkeeping but not the room values, which must be set afresh separately or the next
// apply adds the levels on top.
void ManagerController::ResetProcessState() {
    bookingLevelsInForce_ = 0;
    bookingDelivery_ = 0;
}

}  // namespace Halcyra::GamePlay::HotelManagement::ManagerOffice
