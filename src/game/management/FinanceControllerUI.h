#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "game/management/ManagementUI.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {

class FinanceFloorUI;

/// The finance office's panel: the money lying on every storey, the hotel total, and
/// collecting all of it for a video.
class FinanceControllerUI : public ManagementUI {
public:
    static constexpr const char* kCollectAllMoneyEventId = "CollectAllMoney";
    static constexpr float kScrollPosition = 858.91f;  ///< Of the row column when opened (canvas units).

    Engine::Handle<Engine::RectTransform> floorsParent;
    std::vector<Engine::Handle<FinanceFloorUI>> financeUIFloors;  ///< Row i is storey i.
    Engine::Handle<Engine::Text> allMoney;
    Engine::Handle<Engine::Button> collectAllButton;
    Engine::Handle<Engine::Button> closeButton;
    /// Raised by OpenPanel once the panel is open and its shown rows refreshed. A layout
    /// listening here lists and places the rows itself, over the scroll of the enable hook.
    Engine::Event<> onOpened;

    static std::string CollectAllMoneyEventId() { return kCollectAllMoneyEventId; }

    void Awake() override;
    void OnEnable() override;
    void OpenPanel() override;
    void SetAllButtonData() override {}
    void RewardCallback(RwCallback result, const std::string& eventId) override;

    void SetTotalMoney();
    void CollectAllMoneyReward();
    void ResetAllMoneyTexts();

private:
    void OnFloorMoney(int floorId, int floorTotal, int hotelTotal);
};

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
