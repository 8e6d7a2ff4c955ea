/*
 * Answers two position questions: whether a point falls within a camera's viewport, and which of
 * several transforms is nearest to a node. Both work on positions alone, so an object's size plays
 * no part.
 */
#include "framework/core/ExtensionFunctionsGeometry.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"

namespace Zember::Ostrin {

bool ExtensionFunctionsGeometry::IsVisibleToCamera(Engine::Vector3 worldPosition,
                                                   const Engine::Camera* camera, float offset) {
    if (!camera) {
        Engine::Log::Error("Main Cam is NULL");
        return false;
    }
    const Engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
    // An offset of 0.1 accepts -0.1 to 1.1 on both axes; below -0.5 the lower bound exceeds the
    // upper and nothing passes.
    const float lo = -offset;
    const float hi = 1.0f + offset;
    return v.z >= 0.0f && v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi;
}

bool ExtensionFunctionsGeometry::IsVisibleToCamera(const Engine::Transform& target,
                                                   const Engine::Camera* camera, float offset) {
    return IsVisibleToCamera(target.position(), camera, offset);
}

Engine::Vector3 ExtensionFunctionsGeometry::FindClosestPoint(
    const Engine::Transform& node, std::span<const Engine::Handle<Engine::Transform>> points) {
    const Engine::Vector3 from = node.position();
    bool found = false;
    float best = 0.0f;
    // Starting from the node's own position gives the result for an empty list or one with only
    // dead handles.
    Engine::Vector3 closest = from;
    for (const auto& handle : points) {
        const Engine::Transform* p = handle.get();
        if (!p) continue;
        const Engine::Vector3 pos = p->position();
        // Squared distance orders the points the same way and saves a square root.
        const float d = (pos - from).SqrMagnitude();
        if (!found || d < best) {  // strict: a later equally near point does not replace
            found = true;
            best = d;
            closest = pos;
        }
    }
    return closest;
}

}  // namespace Zember::Ostrin
