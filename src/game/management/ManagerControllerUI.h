#pragma once

#include "engine/scene/Handle.h"
#include "game/management/ManagementUI.h"

namespace Halcyra::GamePlay::HotelManagement {
class HotelNameUI;
}

namespace Halcyra::GamePlay::HotelManagement::ManagerOffice {

class ManagerController;

/// The manager office's panel: capacity, booking price, and the hotel's name.
class ManagerControllerUI : public ManagementUI {
public:
    static constexpr int kBumpTweenId = 128;
    static constexpr const char* kCapacityEventId = "IncreasePlayerCapacity";
    static constexpr const char* kBookingPriceEventId = "IncreaseBookingPrice";

    Engine::Handle<ManagerController> managerController;
    Engine::Handle<HotelNameUI> hotelNameUI;  ///< The rename panel the name row opens.
    bool canWatchCollectSpeedAd = true;       ///< The booking row's video may be asked for.
    bool canWatchCapacityAd = true;

    void OnEnable() override;
    void OnDisable() override;
    void OpenPanel() override;
    void SetAllButtonData() override;
    void RewardCallback(RwCallback result, const std::string& eventId) override;

    void IncreasePlayerCapacity();
    void WatchCapacityAd();
    void IncreaseBookingPrice();
    void WatchIncreaseBookingPriceAd();
    void ChangeHotelName();
    void GiveCapacityReward();
    void GiveBookingPriceReward();
};

}  // namespace Halcyra::GamePlay::HotelManagement::ManagerOffice
