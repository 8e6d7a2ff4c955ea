#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/management/ActionType.h"
#include "game/monetization/RwManager.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::GamePlay::HotelManagement {

class UpgradeButton;

/// The base of the office panels: open only while the porter stands on the office's desk,
/// closed by a touch of the joystick, and told of every rewarded result of the game (each
/// office grants only its own).
class ManagementUI : public Engine::Component {
public:
    using RwCallback = Monetization::RwManager::RwCallback;

    std::vector<Engine::Handle<UpgradeButton>> upgradeButtons;
    bool IsInside = false;                           ///< The porter stands on the desk.
    Engine::Handle<Engine::GameObject> panelHolder;  ///< Open while active.
    /// Raised when a row's next level (or the next hire) is bought with money; a level granted
    /// for a video is not a purchase.
    static inline Engine::Event<ActionType> OnUpgradeBought;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OpenPanel();
    virtual void ClosePanel();
    virtual void SetAllButtonData() = 0;
    virtual void RewardCallback(RwCallback result, const std::string& eventId);

    bool IsOpen() const;
    UpgradeButton* GetButton(ActionType type) const;
    void OpenButtons();
    void EnableSpinners();

private:
    void Unsubscribe();
    void UnsubscribeJoystick();
    Engine::Handle<Monetization::RwManager> ads_;
    bool joystickSubscribed_ = false;
};

}  // namespace Halcyra::GamePlay::HotelManagement
