#include "level/hotel/StoreyCanvasMask.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::Level {

using GamePlay::FloorSystem::FloorManager;
using GamePlay::FloorSystem::StoreyLayers;

void StoreyCanvasMask::OnEnable() {
    FloorManager::OnFloorChanged.Add<&StoreyCanvasMask::Refresh>(this);
    const FloorManager* floors = FloorManager::Instance();
    const int current = floors ? floors->currentFloor : 0;
    Refresh({current, current});
}

void StoreyCanvasMask::OnDisable() {
    FloorManager::OnFloorChanged.Remove<&StoreyCanvasMask::Refresh>(this);
}

void StoreyCanvasMask::Refresh(GamePlay::FloorSystem::FloorInfo info) {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->settings.canvasMask =
            StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(info.CurrentFloor));
}

}  // namespace Halcyra::Level
