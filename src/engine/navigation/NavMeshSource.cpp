/*
 * Keeps one box or mesh description and converts it to world geometry on demand. Awake acquires
 * the NavigationSystem, enabling and disabling add and remove this source there, and the
 * destructor undoes whatever still stands. Setters only mark the kept geometry stale; the next
 * WorldGeometry call rebuilds it.
 */
#include "engine/navigation/NavMeshSource.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

// The watch, kept geometry and system pointer start at their defaults, so the copy computes its
// own geometry and acquires the system in its own Awake.
NavMeshSource::NavMeshSource(const NavMeshSource& other)
    : Component(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      vertices_(other.vertices_),
      triangles_(other.triangles_),
      walkable_(other.walkable_),
      area_(other.area_) {}

NavMeshSource::~NavMeshSource() {
    if (!system_) return;
    // Deregistering comes first, while this source still holds the system.
    if (registered_) system_->RemoveSource(*this);
    NavigationSystem::Release(*system_);
}

void NavMeshSource::SetBox(Vector3 center, Vector3 size) {
    watch_.stale = true;
    shape_ = Shape::Box;
    center_ = center;
    size_ = size;
    vertices_.clear();
    triangles_.clear();
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    watch_.stale = true;
    shape_ = Shape::Mesh;
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
}

void NavMeshSource::setWalkable(bool walkable) {
    watch_.stale = true;
    walkable_ = walkable;
}

void NavMeshSource::setArea(int area) {
    if (area < 0 || area > 15) {
        Log::Error("A navigation area must be in 0..15", this);
        return;
    }
    watch_.stale = true;
    area_ = area;
}

const NavMeshGeometry& NavMeshSource::WorldGeometry(float maxSlopeDeg) const {
    Transform& t = *transform();
    // The slope is part of the key because it decides which faces become floor.
    if (!watch_.stale && watch_.watched() == &t && worldSlope_ == maxSlopeDeg) return world_;
    if (watch_.watched() != &t) watch_.Watch(t);
    // AddBox and AddMesh append, so the old triangles must go first.
    world_ = {};
    if (shape_ == Shape::Box)
        world_.AddBox(t, center_, size_, walkable_, area_, maxSlopeDeg);
    else
        world_.AddMesh(t, vertices_, triangles_, walkable_, area_, maxSlopeDeg);
    worldSlope_ = maxSlopeDeg;
    watch_.stale = false;
    return world_;
}

void NavMeshSource::Awake() {
    system_ = &NavigationSystem::Acquire(World::Current());
}

void NavMeshSource::OnEnable() {
    if (!system_) return;
    system_->AddSource(*this);
    registered_ = true;
}

void NavMeshSource::OnDisable() {
    if (!system_ || !registered_) return;
    system_->RemoveSource(*this);
    registered_ = false;
}

}  // namespace Engine
