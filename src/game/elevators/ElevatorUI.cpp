/*
 * Runs the storey panel: it collects the buttons by number, opens the column scrolled to the
 * current storey, and passes a chosen storey on to ElevatorManager. Display remembers the current
 * storey's button in prevFloor and tints it, and Hide uses that handle to undo the tint. The panel
 * closes through Hide, called either by Exit or by the manager once it accepts a ride.
 */
#include "game/elevators/ElevatorUI.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::ElevatorSystem {

using GamePlay::FloorSystem::FloorManager;

// Storey 10 of 20 buttons gives t = 0.5 and 512 - 2347 * 0.5 = -661.5. The early return also keeps
// a zero button count out of the division.
float ElevatorUI::ScrollPosition(int currentFloor, int buttonCount) {
    if (currentFloor <= kLowScrollFloors || buttonCount <= 0) return kLowScroll;
    const float t =
        std::clamp(static_cast<float>(currentFloor) / static_cast<float>(buttonCount), 0.0f, 1.0f);
    return kLowScroll + (kHighScroll - kLowScroll) * t;
}

void ElevatorUI::Awake() {
    // If two buttons share a number, the later one found takes the entry.
    if (Engine::GameObject* panel = panelHolder.get())
        for (ElevatorUIFloor* button : panel->GetComponentsInChildren<ElevatorUIFloor>(true))
            floors_[button->floorNumber] = button;
    if (Engine::Button* exit = exitButton.get()) exit->onClick.AddListener(this, [this] { Exit(); });
}

// The panel is built active, so that every button is created (and registered for loading)
// with the scene; it closes once they all have been.
void ElevatorUI::Start() {
    if (Engine::GameObject* panel = panelHolder.get()) {
        panel->SetActive(false);
        panel->transform()->setLocalScale({1, 1, 1});
    }
}

void ElevatorUI::OnDestroy() {
    if (Engine::Button* exit = exitButton.get()) exit->onClick.RemoveListenersOf(this);
}

ElevatorUIFloor* ElevatorUI::GetFloor(int floorNumber) const {
    const auto it = floors_.find(floorNumber);
    return it == floors_.end() ? nullptr : it->second.get();
}

bool ElevatorUI::IsShown() const {
    const Engine::GameObject* panel = panelHolder.get();
    return panel && panel->activeSelf();
}

void ElevatorUI::Display() {
    const FloorManager* manager = FloorManager::Instance();
    const int current = manager ? manager->currentFloor : 0;
    scrollPosition_ = ScrollPosition(current, static_cast<int>(floors_.size()));
    // The column runs from the lobby at the bottom (kLowScroll) to the top storey
    // (kHighScroll); the same fraction of this layout's scroll range shows the same rows.
    if (onDisplay.HasListeners()) {
        onDisplay.Invoke(current);
    } else if (Engine::ScrollColumn* column = floorsColumn.get()) {
        // Turns the position back into a fraction: -661.5 gives 0.5, half the scroll range, while
        // 512 gives 0 and so the largest offset, the column's bottom end.
        const float fromBottom = (kLowScroll - scrollPosition_) / (kLowScroll - kHighScroll);
        column->SetScrollOffset(column->maxScrollOffset() * (1.0f - fromBottom));
    }
    prevFloor = GetFloor(current);
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(true);
    // Tinting follows activation because a button's OnEnable refreshes its look and can recolour
    // the plate of an unbuilt storey.
    if (ElevatorUIFloor* here = prevFloor.get())
        here->ChangeFloorNumberBackgroundColor(ColorChangeMode::CurrentFloorColor);
}

void ElevatorUI::Hide() {
    if (ElevatorUIFloor* here = prevFloor.get())
        here->ChangeFloorNumberBackgroundColor(ColorChangeMode::DefaultColor);
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(false);
}

void ElevatorUI::GoToFloor(int floor) {
    // The panel is not closed here, so it stays open if the manager refuses the ride.
    if (ElevatorManager* manager = ElevatorManager::Instance()) manager->MoveToAnotherFloor(floor);
}

void ElevatorUI::Exit() {
    // Passing true selects the slower exit blend; a finished ride passes false.
    if (ElevatorCamera* camera = ElevatorCamera::Instance()) camera->CloseElevatorCam(true);
    ElevatorManager::SetJoystickActive(true);
    Hide();
}

}  // namespace Halcyra::ElevatorSystem
