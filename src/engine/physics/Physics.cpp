/*
 * Static calls are forwarded to the PhysicsWorld of the current World, looked up afresh on each
 * call, so nothing is cached here when the world changes.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
PhysicsWorld& Current() {
    return PhysicsWorld::Of(World::Current());
}

// Guards the matrix, which indexes and shifts unchecked: layer 32 would read past its 32 rows and
// shift a 32-bit value by its full width.
bool CheckLayers(int a, int b) {
    if (LayerCollisionMatrix::IsValidLayer(a) && LayerCollisionMatrix::IsValidLayer(b)) return true;
    Log::Error("Layer numbers must be in 0..31 (got " + std::to_string(a) + ", " + std::to_string(b) + ")");
    return false;
}
}  // namespace

Vector3 Physics::gravity() {
    // With no world, the answer is the default of a fresh PhysicsSettings, without going through
    // Current().
    World* w = World::CurrentOrNull();
    return w ? Current().gravity() : PhysicsSettings{}.gravity;
}

void Physics::setGravity(Vector3 g) {
    Current().setGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // A valid call bumps the matrix version even if the pair already had that state.
    if (CheckLayers(a, b)) Current().layerMatrix().SetIgnore(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The matrix stores which pairs collide, hence the negation. An invalid pair such as (3, 32)
    // logs an error and returns false, just like a colliding pair.
    return CheckLayers(a, b) && !Current().layerMatrix().Collide(a, b);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

}  // namespace Engine
