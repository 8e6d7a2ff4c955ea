/*
 * Keeps the camera's canvas mask on one storey plus the shared layers. A floor change stores the
 * porter's storey and sets its mask at once; each late update then recomputes it, because the
 * culling mask can change without a floor event.
 */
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
    // Without a floor manager, storey 0 is taken.
    const int current = floors ? floors->currentFloor : 0;
    Refresh({current, current});
}

void StoreyCanvasMask::OnDisable() {
    FloorManager::OnFloorChanged.Remove<&StoreyCanvasMask::Refresh>(this);
}

unsigned StoreyCanvasMask::MaskFor(int current, unsigned cullingMask) {
    int layer = StoreyLayers::LayerOf(current);
    // The highest drawn layer above the porter's wins: with the porter on layer 9 and layers 9 to
    // 11 drawn, the result is the shared mask plus bit 11.
    for (int l = 31; l > layer; --l)
        if (cullingMask & (1u << l)) {
            layer = l;
            break;
        }
    return StoreyLayers::kSharedMask | (1u << layer);
}

void StoreyCanvasMask::Refresh(GamePlay::FloorSystem::FloorInfo info) {
    current_ = info.CurrentFloor;
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->settings.canvasMask = StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(current_));
}

void StoreyCanvasMask::LateUpdate() {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->settings.canvasMask = MaskFor(current_, camera->settings.cullingMask);
}

}  // namespace Halcyra::Level
