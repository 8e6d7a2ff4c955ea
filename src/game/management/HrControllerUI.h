/*
 * Declares the panel that ties the hire, capacity and speed rows to an HrController, with a money
 * path and a video path for each.
 */
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "game/management/ManagementUI.h"

namespace Halcyra::GamePlay::HotelManagement::HrOffice {

class HrController;

/// The HR office's panel: hire, bellboy capacity, bellboy speed.
class HrControllerUI : public ManagementUI {
public:
    // The three ids go out with the video request and are compared again in RewardCallback, so two
    // equal ones would make the later branch unreachable.
    static constexpr const char* kHireEventId = "HireHelper";
    static constexpr const char* kSpeedEventId = "IncreaseHelperSpeed";
    static constexpr const char* kCapacityEventId = "IncreaseHelperCapacity";
    static constexpr float kReopenDelay = 1.0f;  ///< The panel stays closed after a hire (s).

    Engine::Handle<HrController> hrController;
    // RewardCallback sets all three flags back to true on whatever result arrives.
    bool canWatchHireAd = true;
    bool canWatchSpeedAd = true;
    bool canWatchCapacityAd = true;

    void OnEnable() override;
    void OnDisable() override;
    void OpenPanel() override;
    void SetAllButtonData() override;
    void RewardCallback(RwCallback result, const std::string& eventId) override;

    void Hire();
    void WatchHireAd();
    void IncreaseSpeed();
    void WatchSpeedAd();
    void IncreaseCapacity();
    void WatchCapacityAd();
    void GiveHireReward();
    void GiveSpeedReward();
    void GiveCapacityReward();
    // Suspends for kReopenDelay between closing and reopening the panel, so callers hand it to
    // StartRoutine.
    Engine::Routine HireHelper(bool isFree);
};

}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
