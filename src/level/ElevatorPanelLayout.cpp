/*
 * Ties the storey list to the elevator panel's display event: Awake subscribes, each display hands
 * its storey number to Arrange, and OnDestroy unsubscribes through a handle.
 */
#include "level/ElevatorPanelLayout.h"

#include "engine/scene/GameObject.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"

namespace Halcyra::Level {

using ElevatorSystem::ElevatorUI;
using ElevatorSystem::ElevatorUIFloor;

void ElevatorPanelLayout::Awake() {
    if (auto* ui = GetComponent<ElevatorUI>()) {
        ui->onDisplay.Add(this, [this](int current) { Arrange(current); });
        panel_ = ui;
    }
}

void ElevatorPanelLayout::OnDestroy() {
    if (ElevatorUI* ui = panel_.get()) ui->onDisplay.RemoveAllOf(this);
}

bool ElevatorPanelLayout::Built(const Engine::GameObject& row) const {
    const ElevatorUIFloor* button = row.GetComponent<ElevatorUIFloor>();
    // A row without an ElevatorUIFloor counts as not built.
    return button && button->isFloorUnlocked;
}

}  // namespace Halcyra::Level
