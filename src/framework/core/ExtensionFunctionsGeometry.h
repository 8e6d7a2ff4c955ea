#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace Engine {
class Camera;
}

namespace Zember::Ostrin {

/// The camera and position helpers of the framework's extension functions. They sit in a
/// class of their own beside `ExtensionFunctions` (money texts) because one C++ class
/// cannot be declared across two headers.
class ExtensionFunctionsGeometry {
public:
    /// True when `target`'s position, mapped to the camera's viewport, lies in front of the
    /// camera (depth >= 0) and within -offset .. 1 + offset on both axes. Logs
    /// "Main Cam is NULL" and returns false without a camera.
    /// `offset` widens (positive) or narrows (negative) the accepted rectangle (viewport units).
    static bool IsVisibleToCamera(const Engine::Transform& target, const Engine::Camera* camera,
                                  float offset);
    static bool IsVisibleToCamera(Engine::Vector3 worldPosition, const Engine::Camera* camera, float offset);

    /// World position of the point nearest to `node` by squared distance; the first of
    /// equally near points wins. Empty entries are skipped; with no point at all the node's
    /// own position is returned, so a caller moving something there leaves it in place.
    static Engine::Vector3 FindClosestPoint(const Engine::Transform& node,
                                            std::span<const Engine::Handle<Engine::Transform>> points);
    static Engine::Vector3 FindClosestPoint(const Engine::Transform& node,
                                            const std::vector<Engine::Handle<Engine::Transform>>& points) {
        return FindClosestPoint(node, std::span<const Engine::Handle<Engine::Transform>>(points));
    }
};

}  // namespace Zember::Ostrin
