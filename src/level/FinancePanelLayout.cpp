#include "level/FinancePanelLayout.h"

#include "engine/scene/GameObject.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/FinanceFloorUI.h"

namespace Halcyra::Level {

using GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI;
using GamePlay::HotelManagement::FinanceOffice::FinanceFloorUI;

void FinancePanelLayout::Awake() {
    if (auto* ui = GetComponent<FinanceControllerUI>()) {
        ui->onOpened.Add(this, [this] { OnOpened(); });
        panel_ = ui;
    }
}

void FinancePanelLayout::OnDestroy() {
    if (FinanceControllerUI* ui = panel_.get()) ui->onOpened.RemoveAllOf(this);
}

void FinancePanelLayout::OnOpened() {
    // A hidden row was not enabled with the panel: refresh it as opening does, so that every
    // row reads as the storeys stand (and the list below knows which are open).
    for (const auto& handle : rows)
        if (Engine::GameObject* row = handle.get(); row && !row->activeSelf())
            if (auto* floor = row->GetComponent<FinanceFloorUI>()) floor->InitializeFloorSettings();
    Arrange(0);
}

bool FinancePanelLayout::Built(const Engine::GameObject& row) const {
    const FinanceFloorUI* floor = row.GetComponent<FinanceFloorUI>();
    const Engine::GameObject* padlock = floor ? floor->lockedImage.get() : nullptr;
    return padlock && !padlock->activeSelf();
}

}  // namespace Halcyra::Level
