#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/RunOrders.h"
#include "engine/scene/Transform.h"

namespace Engine {

class NavigationSystem;

/// Marks geometry that the navigation builder (NavMeshSurface) voxelises: a box (floor slab,
/// stair step, ramp) or a triangle mesh, placed by the object's transform. A walkable source
/// adds floor where its faces are flat enough; a non-walkable one blocks: its faces add no
/// floor and the volume it spans is cut out of any floor underneath (counters, walls).
///
/// Only sources that are enabled on objects active in the hierarchy count, and only when the
/// object's layer is in the builder's layer mask. Changing a source does not rebuild by
/// itself: the builder's BuildNavMesh or RebuildAsync picks up the state at build time.
class NavMeshSource final : public Component {
public:
    enum class Shape { Box, Mesh };

    NavMeshSource() = default;
    NavMeshSource(const NavMeshSource& other);  ///< Copies the shape and flags; the copy is unregistered.
    ~NavMeshSource() override;

    /// Runs before the builder (−102), so that a scene's sources are registered when it builds.
    int RunOrder() const override { return RunOrders::NavMeshSource; }

    /// A box in the object's local space (units); a zero or negative size edge makes it empty.
    void SetBox(Vector3 center, Vector3 size);
    /// A triangle mesh in local space: three vertex indices per triangle. A triangle faces
    /// the side from which its corners run clockwise (the engine's left-handed convention);
    /// only upward-facing triangles can become floor. Out-of-range indices drop that triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    Shape shape() const { return shape_; }
    Vector3 center() const { return center_; }  ///< Box centre (local units).
    Vector3 size() const { return size_; }      ///< Box edges (local units). [>= 0 each]
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    bool walkable() const { return walkable_; }
    void setWalkable(bool walkable);
    /// Area of the floor this source adds; agents and queries filter by `1 << area`. [0, 15]
    int area() const { return area_; }
    void setArea(int area);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// This source's world-space triangles and volume as NavMeshGeometry::AddBox / AddMesh
    /// make them, kept until the transform, the shape, the flags or the slope change, so
    /// that a rebuild's collection on the main thread re-computes only what moved.
    const NavMeshGeometry& WorldGeometry(float maxSlopeDeg) const;

private:
    // Makes the kept world geometry stale when the transform (or one up its chain) changes.
    struct PoseWatch final : Transform::Observer {
        void OnTransformChanged(bool /*parentChanged*/) override { stale = true; }
        bool stale = true;
    };

    Shape shape_ = Shape::Box;
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool walkable_ = true;
    int area_ = 0;

    mutable PoseWatch watch_;
    mutable NavMeshGeometry world_;
    mutable float worldSlope_ = 0.0f;

    NavigationSystem* system_ = nullptr;  ///< Held from Awake until destruction.
    bool registered_ = false;
};

}  // namespace Engine
