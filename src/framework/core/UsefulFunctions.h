#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Zember::Ostrin {

class UsefulFunctions {
public:
    /// `node`'s world position through the main camera's viewport onto a screen-space
    /// canvas of the given size (canvas units), relative to the canvas centre:
    /// (vx * width - width / 2, vy * height - height / 2). Without a main camera it logs
    /// "Main Cam is NULL" and returns the centre (0, 0).
    static Engine::Vector2 WorldToCanvasPosition(const Engine::Transform& node, float canvasWidth,
                                                 float canvasHeight);
    /// The same through a given camera.
    static Engine::Vector2 WorldToCanvasPosition(const Engine::Transform& node, const Engine::Camera* camera,
                                                 float canvasWidth, float canvasHeight);
};

}  // namespace Zember::Ostrin
