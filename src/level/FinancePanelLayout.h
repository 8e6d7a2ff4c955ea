#pragma once

#include "engine/scene/Handle.h"
#include "level/StoreyListLayout.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {
class FinanceControllerUI;
}

namespace Halcyra::Level {

/// The finance panel's list, arranged each time the panel opens: the open storeys with their
/// money and the next to build, the lobby in view. `rows` are the `FinanceFloorUI` rows.
class FinancePanelLayout : public StoreyListLayout {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    bool Built(const Engine::GameObject& row) const override;

private:
    void OnOpened();
    Engine::Handle<GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI> panel_;
};

}  // namespace Halcyra::Level
