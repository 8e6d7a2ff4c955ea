/*
 * Converts a world position to canvas coordinates by way of a camera's viewport; the overload
 * without a camera passes the main one on, so the null check in the other serves both.
 */
#include "framework/core/UsefulFunctions.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace Zember::Ostrin {

Engine::Vector2 UsefulFunctions::WorldToCanvasPosition(const Engine::Transform& node, float canvasWidth,
                                                       float canvasHeight) {
    return WorldToCanvasPosition(node, Engine::Camera::main(), canvasWidth, canvasHeight);
}

Engine::Vector2 UsefulFunctions::WorldToCanvasPosition(const Engine::Transform& node,
                                                       const Engine::Camera* camera, float canvasWidth,
                                                       float canvasHeight) {
    if (!camera) {
        Engine::Log::Error("Main Cam is NULL");
        return Engine::Vector2::Zero();
    }
    const Engine::Vector3 v = camera->WorldToViewportPoint(node.position());
    // Viewport x = 0.75 on a canvas 800 wide gives 600 - 400 = 200; 0.5 gives the centre.
    return {v.x * canvasWidth - canvasWidth * 0.5f, v.y * canvasHeight - canvasHeight * 0.5f};
}

}  // namespace Zember::Ostrin
