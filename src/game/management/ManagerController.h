#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IUnlockable.h"
#include "game/core/UpgradeData.h"
#include "game/management/UpgradeList.h"
#include "game/persistence/ISavable.h"

namespace Halcyra::GamePlay::HotelManagement::ManagerOffice {

/// The manager office: the porter's carrying capacity and the booking price every room
/// adds to its value, both bought level by level and replayed from the start at load.
class ManagerController : public Engine::Component,
                          public UnlockSystem::IUnlockable,
                          public SaveLoadSystem::SaveLoadCore::ISavable {
public:
    static constexpr int kUnlockTweenId = 123;
    static constexpr float kUnlockFrom = 0.3f;      ///< Starting scale of the office (ratio).
    static constexpr float kUnlockDuration = 0.2f;  ///< (s)
    static constexpr const char* kEventId = "ManagerController";

    Engine::Handle<UpgradeList> playerCapacityUpgradeList;
    Engine::Handle<UpgradeList> bookingPriceUpgradeList;
    int currentCapacityLevel = 0;
    int bookingPriceLevel = 0;

    ManagerController() = default;
    ManagerController(const ManagerController& other) = default;
    /// A process-wide notification must never keep a freed listener.
    ~ManagerController() override;

    /// Registers for saving and copies the manager tables in force into both lists.
    void Awake() override;
    void OnDestroy() override;

    int Price() const override;
    std::string EventId() const override { return kEventId; }
    void CoolUnlock() override;
    void InstantUnlock() override;

    void IncreaseCapacity(bool free);
    void IncreaseBookingPrice(bool free);
    std::optional<UpgradeData> GetNextCapacityLevel() const;
    std::optional<UpgradeData> GetNextBookingPriceLevel() const;

    void Save() override;
    void Load() override;
    void InitManager(int capacityLevel, int collectSpeedLevel);

    /// Forgets which booking levels the shared room values hold (tests and the reset).
    static void ResetProcessState();

private:
    /// Brings the shared room values to the delivered values plus every booking level
    /// bought. The values outlive the scene and a late remote delivery sets them afresh,
    /// so the levels they already hold are tracked per delivery.
    void ApplyBookingLevels();
    void AddBookingLevel(int level, int sign);
    bool subscribed_ = false;

    static inline int bookingLevelsInForce_ = 0;
    static inline std::uint64_t bookingDelivery_ = 0;
};

}  // namespace Halcyra::GamePlay::HotelManagement::ManagerOffice
