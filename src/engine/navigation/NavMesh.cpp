/*
 * Forwards surface queries to the current navigation system, if there is one.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationSystem.h"

namespace Engine {

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, int areaMask, NavMeshHit& hit) {
    // Cleared first, so a missing system leaves no stale hit.
    hit.Clear();
    const NavigationSystem* system = NavigationSystem::Current();
    return system && system->SamplePosition(point, maxDistance, areaMask, hit);
}

}  // namespace Engine
