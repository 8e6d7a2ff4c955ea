/*
 * Turns boxes and triangle meshes placed by a Transform into one list of world-space triangles
 * with an area byte each, plus convex xz outlines for blocking boxes. AddBox and AddMesh read the
 * transform once into a Pose, push the moved corners through AddVertex, which also widens the
 * bounds, and let FloorArea grade each triangle by its normal. Facing decides what can be floor,
 * so both settle the winding before that slope test. Triangles index one shared vertex array, so
 * the vertex count is taken as a base before new vertices go in, and Append shifts a part's
 * indices in the same way.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Recast's triangle normal: (b − a) × (c − a). With Y up and the engine's left-handed axes a
// triangle whose corners run clockwise seen from above points up under this formula.
Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) {
    return Vector3::Cross(b - a, c - a).Normalized();
}

// With a unit normal, normal.y is the cosine of the slope: a 45 degree limit accepts y from about
// 0.7071 up, and the small tolerance keeps faces lying exactly on the limit. Capping the limit at
// 89 keeps minUp above zero, so vertical and downward faces stay blocked. Area 0 becomes 1,
// because 0 already means blocked.
unsigned char FloorArea(Vector3 normal, bool walkable, int area, float maxSlopeDeg) {
    if (!walkable) return NavMeshGeometry::kBlocked;
    const float minUp = std::cos(Radians(std::clamp(maxSlopeDeg, 0.0f, 89.0f)));
    return normal.y >= minUp - 1e-5f ? static_cast<unsigned char>(1 + std::clamp(area, 0, 15))
                                     : NavMeshGeometry::kBlocked;
}

// The transform's world pose read once per source: the same composition as
// Transform::TransformPoint, without walking the parent chain again for every corner.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    explicit Pose(const Transform& t)
        : position(t.position()), rotation(t.rotation()), scale(t.lossyScale()) {}
    Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

// Positive when o, a, b turn counter-clockwise with x right and z up, zero when they are
// collinear: (0,0), (1,0), (0,1) gives 1.
float Cross2(const std::array<float, 2>& o, const std::array<float, 2>& a, const std::array<float, 2>& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Convex hull of the xz footprint (monotone chain); a box has at most 8 corners.
std::vector<std::array<float, 2>> Hull(std::vector<std::array<float, 2>> pts) {
    std::sort(pts.begin(), pts.end());
    // Corners stacked above each other share one xz point, so an upright box comes down from 8
    // points to 4.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<std::array<float, 2>> hull(2 * pts.size());
    std::size_t k = 0;
    // The lower chain runs left to right; popping on zero as well as on right turns drops points
    // in the middle of an edge.
    for (const auto& p : pts) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from right to left. Starting t at k + 1 protects the lower chain's
    // last point from being popped.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        const auto& p = pts[i - 1];
        while (k >= t && Cross2(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain ends on the starting point again, so the last entry is cut. Collinear input
    // leaves 2 points, which AddBox rejects.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

int NavMeshGeometry::AddVertex(Vector3 v) {
    Grow(v);
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, unsigned char area) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
    areas.push_back(area);
}

// The first point replaces the default zero box; merging with it would stretch the bounds to the
// origin.
void NavMeshGeometry::Grow(Vector3 v) {
    if (!hasBounds_) {
        boundsMin = {v.x, v.y, v.z};
        boundsMax = boundsMin;
        hasBounds_ = true;
        return;
    }
    boundsMin = {std::min(boundsMin[0], v.x), std::min(boundsMin[1], v.y), std::min(boundsMin[2], v.z)};
    boundsMax = {std::max(boundsMax[0], v.x), std::max(boundsMax[1], v.y), std::max(boundsMax[2], v.z)};
}

void NavMeshGeometry::AddBox(const Transform& transform, Vector3 center, Vector3 size, bool walkable,
                             int area, float maxSlopeDeg) {
    // Written as a negated test so that NaN sizes are rejected along with zero and negative ones.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return;
    const Vector3 h = size * 0.5f;
    // Corner i has bit 0 → +x, bit 1 → +y, bit 2 → +z.
    const Pose pose(transform);
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                            center.z + ((i & 4) ? h.z : -h.z)};
        corners[i] = pose.Apply(local);
    }
    Vector3 mid{};
    for (const Vector3& c : corners) mid += c * 0.125f;
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& c : corners) AddVertex(c);
    for (const auto& f : kFaces) {
        int q[4] = {f[0], f[1], f[2], f[3]};
        Vector3 faceMid{};
        for (int i : q) faceMid += corners[i] * 0.25f;
        // Orient each face outwards whatever the transform's handedness (negative scale
        // mirrors the box), so that only the top can become floor.
        Vector3 n = FaceNormal(corners[q[0]], corners[q[1]], corners[q[2]]);
        if (Vector3::Dot(n, faceMid - mid) < 0) {
            // Swapping the second and fourth corners reverses the winding but keeps the q[0] to
            // q[2] diagonal that both triangles share.
            std::swap(q[1], q[3]);
            n = -n;
        }
        const unsigned char a = FloorArea(n, walkable, area, maxSlopeDeg);
        AddTriangle(base + q[0], base + q[1], base + q[2], a);
        AddTriangle(base + q[0], base + q[2], base + q[3], a);
    }
    if (!walkable) {
        std::vector<std::array<float, 2>> pts;
        BlockingVolume vol;
        vol.minY = corners[0].y;
        vol.maxY = corners[0].y;
        for (const Vector3& c : corners) {
            pts.push_back({c.x, c.z});
            vol.minY = std::min(vol.minY, c.y);
            vol.maxY = std::max(vol.maxY, c.y);
        }
        const auto hull = Hull(std::move(pts));
        // A footprint that collapses to a line or point encloses no area, so it adds triangles but
        // no volume.
        if (hull.size() >= 3) {
            for (const auto& p : hull) {
                vol.outline.push_back(p[0]);
                vol.outline.push_back(0.0f);
                vol.outline.push_back(p[1]);
            }
            volumes.push_back(std::move(vol));
        }
    }
}

// Non-walkable meshes only add blocked triangles; unlike AddBox, no volume is made, since the
// shape need not be convex.
void NavMeshGeometry::AddMesh(const Transform& transform, const std::vector<Vector3>& localVertices,
                              const std::vector<int>& localTriangles, bool walkable, int area,
                              float maxSlopeDeg) {
    const int count = static_cast<int>(localVertices.size());
    if (count == 0) return;
    const int base = static_cast<int>(vertices.size() / 3);
    const Pose pose(transform);
    std::vector<Vector3> world;
    world.reserve(localVertices.size());
    for (const Vector3& v : localVertices) {
        world.push_back(pose.Apply(v));
        AddVertex(world.back());
    }
    // A mirroring transform flips every triangle's facing; undo it so that the author's
    // winding keeps meaning "front".
    const Vector3 s = pose.scale;
    // An odd number of negative axes mirrors: (-1, 1, 1) does, while (-1, -1, 1) is just a half
    // turn and keeps the winding.
    const bool mirrored = s.x * s.y * s.z < 0;
    for (std::size_t t = 0; t + 2 < localTriangles.size(); t += 3) {
        int a = localTriangles[t], b = localTriangles[t + 1], c = localTriangles[t + 2];
        // Indices are checked before they reach world[]; a bad one drops its triangle only, and
        // one or two leftover indices at the end are ignored.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        if (mirrored) std::swap(b, c);
        const Vector3 n = FaceNormal(world[static_cast<std::size_t>(a)], world[static_cast<std::size_t>(b)],
                                     world[static_cast<std::size_t>(c)]);
        AddTriangle(base + a, base + b, base + c, FloorArea(n, walkable, area, maxSlopeDeg));
    }
}

void NavMeshGeometry::Append(const NavMeshGeometry& part) {
    // An empty part still holds the zero box, which would pull the bounds to the origin.
    if (part.vertices.empty()) return;
    const int base = static_cast<int>(vertices.size() / 3);
    vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
    triangles.reserve(triangles.size() + part.triangles.size());
    // With 8 vertices already here, the part's index 3 becomes 11.
    for (int i : part.triangles) triangles.push_back(base + i);
    areas.insert(areas.end(), part.areas.begin(), part.areas.end());
    volumes.insert(volumes.end(), part.volumes.begin(), part.volumes.end());
    Grow({part.boundsMin[0], part.boundsMin[1], part.boundsMin[2]});
    Grow({part.boundsMax[0], part.boundsMax[1], part.boundsMax[2]});
}

}  // namespace Engine
