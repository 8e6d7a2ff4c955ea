/*
 * Holds the HR office's progress as three counters, hired bellboys, speed level and capacity
 * level, and applies them to the staff. A purchase charges the player, changes the bellboys,
 * raises the counter and then asks for a save; a free call skips the charge and that save. Loading
 * resets the levels and replays them through the same free calls, so restored and bought upgrades
 * take one path. Awake has to fill the upgrade lists from the config tables before their prices
 * and amounts are used.
 */
#include "game/management/HrController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/management/OfficeUnlock.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"

namespace Halcyra::GamePlay::HotelManagement::HrOffice {
namespace {

using Key = Zember::Ostrin::PlayerPrefKeys::Key;
using Tables = RemoteSet::ConfigurableHrData;

void Spend(int price) {
    Player* porter = Player::Instance();
    if (auto* money = porter ? porter->PlayerMoney() : nullptr) money->SpendMoney(price);
}

}  // namespace

void HrController::Awake() {
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance()) saves->AppendSavable(this);
    UpgradeList* speed = speedUpgradeList.get();
    UpgradeList* capacity = capacityUpgradeList.get();
    const auto copy = [](UpgradeList* list, auto& field, const auto& table) {
        if (!list) return;
        // Entry 0 is left as it is and entry k takes table[k - 1]: with 4 entries and a table of
        // 3, entries 1 to 3 get table values 0 to 2. The shorter of the two ends the copy.
        for (std::size_t k = 1; k < list->upgradeList.size() && k <= table.size(); ++k)
            field(list->upgradeList[k], table[k - 1]);
    };
    const auto price = [](UpgradeData& d, int v) { d.price = v; };
    const auto amount = [](UpgradeData& d, auto v) { d.amount = static_cast<float>(v); };
    copy(speed, price, Tables::SpeedUpgradePrices);
    copy(capacity, price, Tables::CapacityUpgradePrices);
    copy(speed, amount, Tables::SpeedUpgradeAmount);
    copy(capacity, amount, Tables::CapacityUpgradeAmount);
}

int HrController::Price() const {
    return RemoteSet::ConfigurableUnlockableData::HrRoomCost;
}

void HrController::CoolUnlock() {
    Analytics::ParametricAnalyticsManager::LogDepartmentUnlock(kEventId);
    GrowOffice(*this, kUnlockFrom, kUnlockDuration, kUnlockTweenId);
}

void HrController::InstantUnlock() {
    ShowOffice(*this);
}

bool HrController::MaxHiring() const {
    // A hire needs both a price and a bellboy, so the shorter list sets the limit: 6 prices and 4
    // bellboys allow 4 hires.
    const auto most = std::min(Tables::HirePrices.size(), agents.size());
    return currentHiredCount >= static_cast<int>(most);
}

int HrController::HiringPrice() const {
    // Past the table, 0 means there is no next price, not a free hire; the panel asks MaxHiring
    // first.
    if (currentHiredCount < 0 || currentHiredCount >= static_cast<int>(Tables::HirePrices.size())) return 0;
    return Tables::HirePrices[static_cast<std::size_t>(currentHiredCount)];
}

void HrController::Hire(bool free) {
    // The row offers no hire at the top; a stray call must neither charge nor index past
    // the bellboys.
    if (MaxHiring()) {
        Engine::Log::Warning("HrController.Hire: every bellboy is hired", this);
        return;
    }
    // The counter is both the number hired and the index of the next bellboy and price, so it is
    // raised after both are used: at 2, price 2 and agent 2 are taken and it becomes 3.
    if (!free) Spend(HiringPrice());
    if (Staff::HelperData* bellboy = agents[static_cast<std::size_t>(currentHiredCount)].get())
        bellboy->Hire(true);
    ++currentHiredCount;
    // Comes last so that the controller handed over already holds the new count.
    if (!free) SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(*this);
}

void HrController::IncreaseSpeedLevel(bool free) {
    const std::optional<UpgradeData> next = GetNextSpeedUpgrade();
    if (!next) return;
    if (!free) Spend(next->price);
    // Covers bellboys not yet hired as well, because Hire passes no levels on.
    for (const auto& handle : agents)
        if (Staff::HelperData* bellboy = handle.get()) bellboy->SetAgentSpeedData(*next);
    ++currentSpeedLevel;
    // Skipped during InitHr's replay, where a save would catch the levels half restored.
    if (!free) SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(*this);
}

void HrController::IncreaseCapacityLevel(bool free) {
    const std::optional<UpgradeData> next = GetNextCapacityUpgrade();
    if (!next) return;
    if (!free) Spend(next->price);
    for (const auto& handle : agents)
        if (Staff::HelperData* bellboy = handle.get()) bellboy->SetAgentCapacityData(*next);
    ++currentCapacityLevel;
    if (!free) SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(*this);
}

std::optional<UpgradeData> HrController::GetNextSpeedUpgrade() const {
    const UpgradeList* list = speedUpgradeList.get();
    return list ? list->Next(currentSpeedLevel) : std::nullopt;
}

std::optional<UpgradeData> HrController::GetNextCapacityUpgrade() const {
    const UpgradeList* list = capacityUpgradeList.get();
    return list ? list->Next(currentCapacityLevel) : std::nullopt;
}

void HrController::Save() {
    Engine::PlayerPrefs::SetInt(Key::HrControllerHiredCount, currentHiredCount);
    Engine::PlayerPrefs::SetInt(Key::HrControllerSpeedLevel, currentSpeedLevel);
    Engine::PlayerPrefs::SetInt(Key::HrControllerCapacityLevel, currentCapacityLevel);
}

void HrController::Load() {
    const int speedLevel = Engine::PlayerPrefs::GetInt(Key::HrControllerSpeedLevel, 0);
    const int capacityLevel = Engine::PlayerPrefs::GetInt(Key::HrControllerCapacityLevel, 0);
    const int hiredCount = Engine::PlayerPrefs::GetInt(Key::HrControllerHiredCount, 0);
    // All three are plain ints, so a swapped pair would still compile; capacity comes before speed
    // here.
    InitHr(hiredCount, capacityLevel, speedLevel);
}

void HrController::InitHr(int hiredCount, int capacityLevel, int speedLevel) {
    // A stored count beyond the bellboys there are would index past them.
    const int most = static_cast<int>(std::min(Tables::HirePrices.size(), agents.size()));
    currentHiredCount = std::clamp(hiredCount, 0, most);
    // From the start state every time: the save manager may load a savable twice.
    currentCapacityLevel = 0;
    currentSpeedLevel = 0;
    for (const auto& handle : agents) {
        Staff::HelperData* record = handle.get();
        Staff::HelperAgent* bellboy = record ? record->helperAgent.get() : nullptr;
        if (!bellboy) continue;
        // With a stored level of 0 no replay step runs, so the defaults have to be set here.
        if (LimitedMultiTypeStack* stack = bellboy->HelperStack())
            stack->SetStackSize(Tables::DefaultCapacityAmount);
        if (Engine::NavMeshAgent* nav = bellboy->NavigationAgent()) nav->setSpeed(Tables::DefaultSpeedAmount);
    }
    for (int i = 0; i < currentHiredCount; ++i)
        if (Staff::HelperData* bellboy = agents[static_cast<std::size_t>(i)].get()) bellboy->Hire(false);
    // Once the list has no next level the call returns early, so a stored 5 with 3 upgrades
    // available ends at 3; a negative level runs no step.
    for (int i = 0; i < capacityLevel; ++i) IncreaseCapacityLevel(true);
    for (int i = 0; i < speedLevel; ++i) IncreaseSpeedLevel(true);
}

}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
