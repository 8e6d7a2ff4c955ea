/*
 * Checks that a camera's canvas mask follows the porter's storey. The mask holds the shared layers
 * plus one storey's bit, is set as the component is added and changes with the floor event while
 * the object is active.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/FloorManager.h"
#include "level/hotel/StoreyCanvasMask.h"

namespace Halcyra::Level {
namespace {

using GamePlay::FloorSystem::FloorManager;
using GamePlay::FloorSystem::StoreyLayers;

TEST(StoreyCanvasMask, ShowsTheCanvasesOfThePorterStoreyAndTheSharedLayersOnly) {
    Engine::World world;
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    go->AddComponent<StoreyCanvasMask>();
    EXPECT_EQ(camera->settings.canvasMask, StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(0)));
    // The second number is the storey arrived at; its bit replaces the lobby's.
    FloorManager::OnFloorChanged.Invoke({0, 1});
    // The camera still draws the lobby below him, but not its prices.
    EXPECT_EQ(camera->settings.canvasMask, StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(1)));
    go->SetActive(false);
    // A mask still listening would move to storey 2's bit here.
    FloorManager::OnFloorChanged.Invoke({1, 2});
    EXPECT_EQ(camera->settings.canvasMask, StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(1)))
        << "a disabled mask no longer listens";
}

}  // namespace
}  // namespace Halcyra::Level
