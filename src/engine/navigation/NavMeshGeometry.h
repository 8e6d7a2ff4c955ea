#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

/// World-space triangles and blocking volumes copied from the sources on the main thread,
/// so that the worker builds from a snapshot and never touches scene objects.
/// Engine-internal (used by NavigationSystem and NavMeshBuilder).
struct NavMeshGeometry {
    /// Recast's area byte per triangle: 0 blocks, 1 + area (0..15) is floor of that area.
    static constexpr unsigned char kBlocked = 0;

    /// The xz outline (convex, clockwise or counter-clockwise) and height range of a
    /// non-walkable source, cut out of any floor inside it.
    struct BlockingVolume {
        std::vector<float> outline;  ///< x, y, z per corner (y unused).
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    std::vector<float> vertices;       ///< x, y, z per vertex (world units).
    std::vector<int> triangles;        ///< Three vertex indices per triangle.
    std::vector<unsigned char> areas;  ///< One per triangle.
    std::vector<BlockingVolume> volumes;
    std::array<float, 3> boundsMin{0, 0, 0};
    std::array<float, 3> boundsMax{0, 0, 0};

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    /// A box in `transform`'s local space. Faces steeper than `maxSlopeDeg` (and all faces of
    /// a blocking box) get kBlocked; a blocking box also adds its volume.
    void AddBox(const Transform& transform, Vector3 center, Vector3 size, bool walkable, int area,
                float maxSlopeDeg);
    /// Triangles in `transform`'s local space (clockwise seen from the front).
    void AddMesh(const Transform& transform, const std::vector<Vector3>& localVertices,
                 const std::vector<int>& localTriangles, bool walkable, int area, float maxSlopeDeg);
    /// Appends `part` (its triangles re-indexed), as if its Add calls had been made here.
    void Append(const NavMeshGeometry& part);

private:
    int AddVertex(Vector3 v);
    void AddTriangle(int a, int b, int c, unsigned char area);
    void Grow(Vector3 v);
    bool hasBounds_ = false;
};

}  // namespace Engine
