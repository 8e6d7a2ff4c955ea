/*
 * Changes layers and the camera's culling mask as characters pass a stair volume. Awake derives
 * the neighbouring layers from the volume's own, and the handlers rely on them: OnInteractEnter
 * serves the porter and moves the camera's view, while OnTriggerEnter serves agents and leaves the
 * camera alone.
 */
#include "game/stairs/LayerChecker.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/agents/NPC.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/FloorManager.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay::StairSystem {
namespace {

void ShowLayer(Engine::Camera& camera, int layer, bool shown) {
    // The mask has 32 bits, and shifting by a number outside 0 to 31 is undefined, so such a layer
    // is ignored.
    if (layer < 0 || layer >= 32) return;
    const std::uint32_t bit = 1u << layer;
    camera.settings.cullingMask =
        shown ? camera.settings.cullingMask | bit : camera.settings.cullingMask & ~bit;
}

}  // namespace

void LayerChecker::Awake() {
    currentLayer = gameObject()->layer();
    upperLayer = currentLayer + 1;
    lowerLayer = currentLayer - 1;
}

Engine::Camera* LayerChecker::Camera() {
    // Looked up on first use and again while none is found.
    if (!mainCam)
        if (Engine::GameObject* go = Engine::World::Current().FindWithTag(Engine::Camera::kMainCameraTag))
            mainCam = go->GetComponent<Engine::Camera>();
    return mainCam.get();
}

void LayerChecker::OnInteractEnter() {
    if (Player* porter = Player::Instance())
        if (LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack())
            Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*stack->gameObject(), currentLayer);
    Engine::Camera* camera = Camera();
    if (!camera) return;
    if (hide) {
        // Layers up to 5 are shared and must stay as they are. A volume on layer 6 has 5 below it
        // and skips this; one on layer 7 switches layer 6.
        if (lowerLayer > DefaultLayer) ShowLayer(*camera, lowerLayer, true);
        ShowLayer(*camera, upperLayer, false);
    } else {
        ShowLayer(*camera, upperLayer, true);
        if (lowerLayer > DefaultLayer) ShowLayer(*camera, lowerLayer, false);
    }
}

void LayerChecker::OnTriggerEnter(Engine::Collider& other) {
    Agents::NPC* agent = other.gameObject()->GetComponent<Agents::NPC>();
    if (!agent) return;
    // An agent takes the layer of the storey it is heading for: at a volume on layer 7, going down
    // gives 7 and going up gives 8.
    const int layer = hide ? currentLayer : upperLayer;
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*agent->gameObject(), layer);
    const FloorSystem::FloorManager* floors = FloorSystem::FloorManager::Instance();
    // Without a floor manager the porter counts as being on storey 0.
    const int current = floors ? floors->currentFloor : 0;
    if (Agents::CharacterAnimationController* animation = agent->AnimationController())
        if (Engine::Animator* animator = animation->animator())
            animator->setEnabled(FloorSystem::StoreyLayers::IsAnimatedLayer(layer, current));
}

}  // namespace Halcyra::GamePlay::StairSystem
