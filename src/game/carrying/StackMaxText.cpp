#include "game/carrying/StackMaxText.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

namespace Halcyra::GamePlay {

void StackMaxText::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    // Facing against the camera's view direction keeps the label square to the screen
    // wherever it sits in the picture.
    transform()->setForward(-camera->transform()->forward());
}

}  // namespace Halcyra::GamePlay
