/*
 * Replaces the culling mask of the camera on the same object at each announced storey change,
 * while enabled. OnEnable only subscribes, so until an announcement arrives this component leaves
 * the camera's mask as it was.
 */
#include "level/hotel/StoreyCameraMask.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/floors/FloorManager.h"
#include "game/floors/StoreyLayers.h"

namespace Halcyra::Level {

using GamePlay::FloorSystem::FloorManager;

void StoreyCameraMask::OnEnable() {
    FloorManager::OnFloorChanged.Add<&StoreyCameraMask::Apply>(this);
}

void StoreyCameraMask::OnDisable() {
    FloorManager::OnFloorChanged.Remove<&StoreyCameraMask::Apply>(this);
}

void StoreyCameraMask::Apply(GamePlay::FloorSystem::FloorInfo info) {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->settings.cullingMask = GamePlay::FloorSystem::StoreyLayers::CameraMask(info.CurrentFloor);
}

}  // namespace Halcyra::Level
