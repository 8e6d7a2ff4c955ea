#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IUnlockable.h"
#include "game/core/UpgradeData.h"
#include "game/management/UpgradeList.h"
#include "game/persistence/ISavable.h"

namespace Halcyra::GamePlay::Staff {
class HelperData;
}

namespace Halcyra::GamePlay::HotelManagement::HrOffice {

/// The HR office: hires the bellboys one after the other and sells speed and capacity
/// for all of them at once, so a bellboy hired later starts with every upgrade bought.
class HrController : public Engine::Component,
                     public UnlockSystem::IUnlockable,
                     public SaveLoadSystem::SaveLoadCore::ISavable {
public:
    static constexpr int kUnlockTweenId = 122;
    static constexpr float kUnlockFrom = 0.3f;      ///< Starting scale of the office (ratio).
    static constexpr float kUnlockDuration = 0.2f;  ///< (s)
    static constexpr const char* kEventId = "HrController";

    Engine::Handle<UpgradeList> speedUpgradeList;
    Engine::Handle<UpgradeList> capacityUpgradeList;
    std::vector<Engine::Handle<Staff::HelperData>> agents;  ///< In hiring order.
    int currentHiredCount = 0;
    int currentCapacityLevel = 0;
    int currentSpeedLevel = 0;

    /// Registers for saving and copies the HR tables in force into both lists.
    void Awake() override;

    int Price() const override;
    std::string EventId() const override { return kEventId; }
    void CoolUnlock() override;
    void InstantUnlock() override;

    /// Hiring stops at the length of the price table (or of `agents`, if shorter).
    bool MaxHiring() const;
    int HiringPrice() const;
    int CurrentCapacityLevel() const { return currentCapacityLevel; }
    int CurrentSpeedLevel() const { return currentSpeedLevel; }
    int CurrentHireCount() const { return currentHiredCount; }

    void Hire(bool free);
    void IncreaseSpeedLevel(bool free);
    void IncreaseCapacityLevel(bool free);
    std::optional<UpgradeData> GetNextSpeedUpgrade() const;
    std::optional<UpgradeData> GetNextCapacityUpgrade() const;

    void Save() override;
    void Load() override;
    void InitHr(int hiredCount, int capacityLevel, int speedLevel);
};

}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
