/*
 * Moves and shows or hides the facade whenever the FloorManager announces a change of storey. It
 * listens only while enabled, so changes made in between are not caught up on until the next
 * announcement.
 */
#include "game/floors/FacadeHeightController.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::GamePlay::FloorSystem {

// Storey 14 is 11 of 22 steps up, so s is 0.5 and the height is -30.5 + 120.5 * 0.5 = 29.75.
float FacadeHeightController::HeightFor(int floor) {
    const float s = std::clamp(
        static_cast<float>(floor - kFirstShownFloor) / static_cast<float>(kTopFloor - kFirstShownFloor), 0.0f,
        1.0f);
    return FacadeThirdFloorPosY + (Facade25ThFloorPosY - FacadeThirdFloorPosY) * s;
}

void FacadeHeightController::Awake() {
    if (!meshRenderer) meshRenderer = GetComponentInChildren<Engine::MeshRenderer>(true);
}

void FacadeHeightController::OnEnable() {
    FloorManager::OnFloorChanged.Add<&FacadeHeightController::Refresh>(this);
}

void FacadeHeightController::OnDisable() {
    FloorManager::OnFloorChanged.Remove<&FacadeHeightController::Refresh>(this);
}

void FacadeHeightController::Refresh(FloorInfo info) {
    const FloorManager* manager = FloorManager::Instance();
    const int current = manager ? manager->currentFloor : info.CurrentFloor;
    Engine::MeshRenderer* renderer = meshRenderer.get();
    if (renderer) {
        // Hiding returns early and leaves the height as it was; showing goes on to set the height
        // for the new storey.
        if (current < kFirstShownFloor && renderer->enabled()) {
            renderer->setEnabled(false);
            return;
        }
        if (current >= kFirstShownFloor && !renderer->enabled()) renderer->setEnabled(true);
    }
    Engine::Vector3 p = transform()->position();
    p.y = HeightFor(info.CurrentFloor);
    transform()->setPosition(p);
}

}  // namespace Halcyra::GamePlay::FloorSystem
