/*
 * Fills one row of the finance panel from the floor with the row's number. The row must have its
 * number before InitializeFloorSettings runs, since both the label and the floor lookup depend on
 * it.
 */
#include "game/management/FinanceFloorUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/economy/ExtensionFunctions.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {

void FinanceFloorUI::InitializeFloorSettings() {
    // Storey 0 is labelled L; the others show their number.
    if (Engine::Text* label = floorNumberTMP.get())
        label->setText(floorNumber == 0 ? std::string("L") : std::to_string(floorNumber));
    const FloorSystem::FloorManager* floors = FloorSystem::FloorManager::Instance();
    const int registered = floors ? static_cast<int>(floors->Floors().size()) : 0;
    const FloorSystem::Floor* floor = nullptr;
    // A number at or beyond the registered count is locked without a lookup: with four floors, row
    // 4 stops here. Without a manager the count is 0.
    if (floors && floorNumber < registered) {
        const auto it = floors->Floors().find(floorNumber);
        if (it != floors->Floors().end()) floor = it->second.get();
    }
    // A floor that is registered but inactive in the scene still shows the padlock.
    if (floor && floor->gameObject()->activeInHierarchy()) {
        SetUnlocked();
        SetMoneyText(floor->TotalAccumulatedMoneyOnFloor());
    } else {
        SetLocked();
    }
}

// Writes the text without changing its visibility, so a locked row can receive an amount and stay
// hidden.
void FinanceFloorUI::SetMoneyText(int money) {
    if (Engine::Text* text = floorMoneyAmount.get())
        text->setText(Zember::Ostrin::ExtensionFunctions::FormatMoney(money));
}

void FinanceFloorUI::SetLocked() {
    if (Engine::Text* text = floorMoneyAmount.get()) text->gameObject()->SetActive(false);
    if (Engine::GameObject* padlock = lockedImage.get()) padlock->SetActive(true);
}

void FinanceFloorUI::SetUnlocked() {
    if (Engine::Text* text = floorMoneyAmount.get()) text->gameObject()->SetActive(true);
    if (Engine::GameObject* padlock = lockedImage.get()) padlock->SetActive(false);
}

void FinanceFloorUI::ResetMoneyText() {
    SetMoneyText(0);
}

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
