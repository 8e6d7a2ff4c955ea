#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {

/// One storey's row of the finance panel: its label and its uncollected money, or a
/// padlock while the storey is not open.
class FinanceFloorUI : public Engine::Component {
public:
    int floorNumber = 0;  ///< Set from the row's place in the panel. [0, 25]
    Engine::Handle<Engine::Text> floorNumberTMP;
    Engine::Handle<Engine::Text> floorMoneyAmount;
    Engine::Handle<Engine::GameObject> lockedImage;

    /// Refreshes the row each time the panel opens.
    void OnEnable() override { InitializeFloorSettings(); }
    void InitializeFloorSettings();
    void SetMoneyText(int money);
    void SetLocked();
    void SetUnlocked();
    void ResetMoneyText();
};

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
