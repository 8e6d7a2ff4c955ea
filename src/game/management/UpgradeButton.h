#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/UpgradeData.h"
#include "game/management/ActionType.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {
class SpinnerBtn;
}

namespace Halcyra::GamePlay::HotelManagement {

/// One row of an office panel: the next level's price, a money button, a video button,
/// the level pips, and "MAX" once the line is complete.
class UpgradeButton : public Engine::Component {
public:
    static constexpr int kPopInTweenId = 133;
    static constexpr float kPopInFrom = 0.5f;      ///< Starting scale of the pop-in.
    static constexpr float kPopInDuration = 0.2f;  ///< (s)
    static constexpr float kPopInDelay = 0.07f;    ///< (s)
    static constexpr const char* kMaxText = "MAX";

    ActionType actionType = ActionType::ChangeHotelName;
    Engine::Handle<Engine::GameObject> panelHolder;  ///< The row's root (its animations).
    Engine::Handle<Engine::Text> priceText;          ///< Optional.
    Engine::Handle<Engine::Button> moneyButton;
    Engine::Handle<Engine::Button> rewardedButton;
    Engine::Handle<UnlockSystem::SpinnerBtn> spinnerButton;  ///< Optional.
    Engine::Handle<Engine::GameObject> maxText;              ///< Optional.
    std::vector<Engine::Handle<Engine::GameObject>> closeOnMax;
    std::vector<Engine::Handle<Engine::GameObject>> levelBarObjects;  ///< One pip per level.
    Engine::Handle<Engine::GameObject> disabledColor;                 ///< Optional grey overlay.

    void SetMoneyFunction(std::function<void()> action);
    void SetRewardedFunction(std::function<void()> action);
    void RemoveListeners();

    /// Offers `next`, or shows the top state when there is none.
    void SetUpgradeData(const std::optional<UpgradeData>& next);
    void SetLevelBar(int level);
    void OpenButton();
    /// Greys the row out and stops money purchases; the video stays available.
    void DisableCompletely(bool value);
    void SetMax();
    void CloseButtons();
    void SpinnerButtonSetActive(bool value);
    void MaxTextSetActive(bool value);
    void SetPriceText(const std::string& text);
    void CloseObjectsOnMax();
};

}  // namespace Halcyra::GamePlay::HotelManagement
