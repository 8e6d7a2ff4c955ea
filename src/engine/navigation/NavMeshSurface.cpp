/*
 * Ties one surface component to its world's navigation system. Awake takes a counted use of the
 * system, OnEnable and OnDisable register and unregister the surface, and build calls are
 * forwarded just while it is registered. The destructor unregisters before it gives up its use,
 * because the last release frees the system.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

namespace Engine {

NavMeshSurface::NavMeshSurface(NavMeshBuildSettings settings) : settings_(settings) {}

// Leaves system_ and registered_ at their defaults. A copied pointer would make the destructor
// release a use that this object never acquired.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other),
      settings_(other.settings_),
      layerMask_(other.layerMask_),
      useBounds_(other.useBounds_),
      boundsCenter_(other.boundsCenter_),
      boundsSize_(other.boundsSize_),
      buildOnStart_(other.buildOnStart_) {}

NavMeshSurface::~NavMeshSurface() {
    if (!system_) return;
    if (registered_) system_->RemoveSurface(*this);
    NavigationSystem::Release(*system_);
}

void NavMeshSurface::SetBounds(Vector3 center, Vector3 size) {
    useBounds_ = true;
    boundsCenter_ = center;
    boundsSize_ = size;
}

void NavMeshSurface::Awake() {
    system_ = &NavigationSystem::Acquire(World::Current());
}

void NavMeshSurface::OnEnable() {
    if (!system_) return;
    registered_ = system_->AddSurface(*this);
    // Re-enabled after its first build: the mesh went with OnDisable, so bring it back now.
    if (registered_ && started() && buildOnStart_) (void)BuildNavMesh();
}

void NavMeshSurface::Start() {
    if (registered_ && buildOnStart_) (void)BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    if (!system_ || !registered_) return;
    system_->RemoveSurface(*this);
    registered_ = false;
}

Status NavMeshSurface::BuildNavMesh() {
    if (!system_ || !registered_) {
        lastStatus_ = Fail("the navigation surface is not enabled in an active object");
        return lastStatus_;
    }
    // The system writes lastStatus_ itself through its friend access, so the result is not stored
    // again here.
    return system_->BuildNow();
}

void NavMeshSurface::RebuildAsync() {
    if (system_ && registered_) system_->RequestRebuild();
}

bool NavMeshSurface::isRebuilding() const {
    return system_ && registered_ && (system_->rebuildRequested() || system_->rebuildRunning());
}

}  // namespace Engine
