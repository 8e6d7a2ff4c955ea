#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

/// Game-facing access to the current world's physics (see PhysicsWorld): gravity, the layer
/// collision matrix and scene queries. Misuse (a layer outside 0-31) is logged and ignored.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;

    /// Gravity for game code that applies it (units/s²); default (0, -9.81, 0).
    static Vector3 gravity();
    static void setGravity(Vector3 g);

    /// Stops (or, with `ignore` false, resumes) contacts between layers `a` and `b` [0, 31]:
    /// trigger overlaps end at the next step, and character movers pass through.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers) {
        return Raycast(origin, direction, maxDistance, layerMask, hit);
    }

    /// Re-reads every collider's transform now (see PhysicsWorld::SyncTransforms).
    static void SyncTransforms();
};

}  // namespace Engine
