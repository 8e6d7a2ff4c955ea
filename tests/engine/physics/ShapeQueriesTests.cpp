/*
 * Tests the geometry behind the physics: overlap, segment-to-box distance, capsule contact, ray
 * casts and bounds. Hand-worked cases sit close to either side of a limit, so that a wrong radius,
 * a lost rotation or a wrong comparison changes the answer. Where no table would be enough, random
 * boxes are checked against a second way of computing the same thing: box overlap against edge
 * distances, and segment distance against dense sampling. The random tests use fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/ShapeQueries.h"

namespace Engine {
namespace {

using namespace ShapeQueries;

// Turns a box about the vertical axis so that its upright edges, not its faces, point along x and
// z.
const Quaternion kYaw45 = Quaternion::AngleAxis(45, Vector3::Up());

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

TEST(ShapeQueries, OverlapCountsTouchingAndRespectsOrientation) {
    const float diagonal = std::sqrt(2.0f);  // a unit-half box turned 45° reaches this far along x
    // Worked limits: spheres of radius 1 and 2 touch at 3 but not at 3.01. The sphere above the
    // cap is 0.85 from the segment's end (0, 1, 0), more than 0.5 + 0.2. The capsule passes the
    // box edge at 0.3 * sqrt(2) = 0.42, just over its radius 0.4. The sphere near the turned box's
    // side is 1.70 from the centre along the face normal, so 0.70 from the face; with the rotation
    // ignored it would be 0.28 from a corner and wrongly touch.
    const OverlapCase cases[] = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({3, 0, 0}, 2), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({3.01f, 0, 0}, 2), false},
        {"sphere beside capsule body", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         WorldShape::Sphere({0.9f, 0.8f, 0}, 0.5f), true},
        {"sphere above capsule cap", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         WorldShape::Sphere({0.6f, 1.6f, 0}, 0.2f), false},
        {"crossed capsules one unit apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 1, -2}, {0, 1, 2}, 0.5f), true},
        {"crossed capsules just apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 1.01f, -2}, {0, 1.01f, 2}, 0.5f), false},
        {"sphere on box face", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Sphere({1.5f, 0, 0}, 0.5f), true},
        // Corner (1,1,1) is sqrt(3)*0.6 = 1.04 from (1.6,1.6,1.6): inside the AABB test, outside the sphere.
        {"sphere off box corner", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Sphere({1.6f, 1.6f, 1.6f}, 1.0f), false},
        {"sphere deep in box", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Sphere({0.2f, 0, 0}, 0.1f), true},
        {"sphere near turned box's side", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
         WorldShape::Sphere({1.2f, 0, 1.2f}, 0.3f), false},
        {"sphere at turned box's corner", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
         WorldShape::Sphere({diagonal + 0.2f, 0, 0}, 0.25f), true},
        {"capsule through box", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), true},
        {"capsule passing a box edge", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Capsule({-5, 1.3f, 1.3f}, {5, 1.3f, 1.3f}, 0.4f), false},
        {"boxes sharing a face", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Box({2, 0, 0}, {}, {1, 1, 1}), true},
        {"turned box short of a face", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Box({1 + diagonal + 0.01f, 0, 0}, kYaw45, {1, 1, 1}), false},
        {"turned box corner into a face", WorldShape::Box({0, 0, 0}, {}, {1, 1, 1}),
         WorldShape::Box({1 + diagonal - 0.01f, 0, 0}, kYaw45, {1, 1, 1}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
        // Mixed pairs such as box and capsule must give the same answer whichever shape comes
        // first.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// The three draws are function arguments, and C++ leaves their order open. The same seed can thus
// give other rotations with another compiler, so tests must not depend on particular boxes.
Quaternion RandomRotation(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(0, 360);
    return Quaternion::Euler(angle(rng), angle(rng), angle(rng));
}

// Two convex solids meet exactly when an edge of one meets the other solid, so the
// separating-axis test can be checked against the (independent) segment-box distance.
TEST(ShapeQueries, BoxBoxAgreesWithEdgeTestsOnRandomBoxes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f), ext(0.2f, 1.5f);
    // Lists the 12 edges of a box in world space: for each of 3 axes, the 4 edges parallel to it,
    // picked by the signs s1 and s2 on the other two axes.
    auto edges = [](const WorldShape& b) {
        std::vector<std::pair<Vector3, Vector3>> out;
        for (int axis = 0; axis < 3; ++axis)
            for (float s1 : {-1.0f, 1.0f})
                for (float s2 : {-1.0f, 1.0f}) {
                    Vector3 lo, hi;
                    const float h[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
                    float p[3], q[3];
                    // The two remaining axes, wrapping round: axis 1 gives 2 and 0. For axis 0
                    // with s1 = 1 and s2 = -1 the edge runs from (-hx, hy, -hz) to (hx, hy, -hz).
                    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
                    p[axis] = -h[axis];
                    q[axis] = h[axis];
                    p[o1] = q[o1] = s1 * h[o1];
                    p[o2] = q[o2] = s2 * h[o2];
                    // Rotate first, then move to the centre; the corners are given in the box's
                    // own axes.
                    lo = b.center + b.rotation * Vector3(p[0], p[1], p[2]);
                    hi = b.center + b.rotation * Vector3(q[0], q[1], q[2]);
                    out.emplace_back(lo, hi);
                }
        return out;
    };
    int overlapping = 0;
    for (int i = 0; i < 2000; ++i) {
        const WorldShape a = WorldShape::Box({pos(rng), pos(rng), pos(rng)}, RandomRotation(rng),
                                             {ext(rng), ext(rng), ext(rng)});
        const WorldShape b = WorldShape::Box({pos(rng), pos(rng), pos(rng)}, RandomRotation(rng),
                                             {ext(rng), ext(rng), ext(rng)});
        float nearest = 1e9f;
        Vector3 p, q;
        // Both directions are needed: an edge of one box can pierce a face of the other while none
        // of the other's edges reaches the first. A box wholly inside another is covered too,
        // since its edges lie within the solid.
        for (auto [s, e] : edges(a)) nearest = std::min(nearest, SegmentBoxSqDist(s, e, b, p, q));
        for (auto [s, e] : edges(b)) nearest = std::min(nearest, SegmentBoxSqDist(s, e, a, p, q));
        if (nearest > 0.0f && nearest < 1e-6f) continue;  // within a thousandth: too close to call in float
        // Relies on the distance being exactly zero when a segment meets the box, with no small
        // remainder. Tiny nonzero values have been skipped above.
        const bool expected = nearest == 0.0f;
        overlapping += expected;
        ASSERT_EQ(BoxBoxOverlap(a, b), expected) << "case " << i << " nearest " << nearest;
    }
    EXPECT_GT(overlapping, 200);  // the sample exercises both answers
}

TEST(ShapeQueries, SegmentBoxDistanceIsTheMinimumAlongTheSegment) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-4, 4), ext(0.1f, 2.0f);
    for (int i = 0; i < 300; ++i) {
        const WorldShape box = WorldShape::Box({pos(rng), pos(rng), pos(rng)}, RandomRotation(rng),
                                               {ext(rng), ext(rng), ext(rng)});
        const Vector3 a(pos(rng), pos(rng), pos(rng)), b(pos(rng), pos(rng), pos(rng));
        Vector3 onSeg, onBox, p, q;
        // Returns the squared distance and fills in the closest point on the segment and on the
        // box.
        const float exact = SegmentBoxSqDist(a, b, box, onSeg, onBox);
        float sampled = 1e9f;
        for (int k = 0; k <= 2000; ++k) {
            // A segment with equal ends acts as a point, so the same function must cope with zero
            // length. Ends lie within 4 of the origin on each axis, so a segment is at most 13.9
            // long and a sample is never more than about 0.0035 from the true closest point,
            // inside the 5e-3 allowed below.
            const Vector3 s = a + (b - a) * (static_cast<float>(k) / 2000.0f);
            sampled = std::min(sampled, SegmentBoxSqDist(s, s, box, p, q));
        }
        // The true minimum cannot exceed a sampled value; the relative and absolute slack cover
        // rounding for large and small distances.
        ASSERT_LE(exact, sampled * (1 + 1e-5f) + 1e-5f) << "case " << i;
        ASSERT_NEAR(std::sqrt(exact), std::sqrt(sampled), 5e-3f) << "case " << i;
        // The two points returned must lie as far apart as the distance claims.
        ASSERT_NEAR((onSeg - onBox).SqrMagnitude(), exact, 1e-4f) << "case " << i;
    }
}

TEST(ShapeQueries, CapsuleContactPushesOutOfTheNearestSide) {
    // The top face is at y = 0. A capsule standing on it therefore sinks in by its radius less the
    // height of its lower end: 0.5 - 0.4 = 0.1. Overlap counts touching as a hit, but this
    // function does not.
    const WorldShape floor = WorldShape::Box({0, -0.5f, 0}, {}, {10, 0.5f, 10});
    Contact k;
    // Resting 0.1 into the floor: straight up by 0.1.
    ASSERT_TRUE(CapsuleContact({0, 0.4f, 0}, {0, 1.4f, 0}, 0.5f, floor, k));
    EXPECT_NEAR(k.normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(k.depth, 0.1f, 1e-5f);
    // Segment inside the slab: up needs 0.25 + 0.5, far less than any other face.
    ASSERT_TRUE(CapsuleContact({3, -0.25f, 0}, {3, -0.25f, 0}, 0.5f, floor, k));
    EXPECT_NEAR(k.normal.y, 1.0f, 1e-6f);
    // Leaving through the bottom at y = -1 would take 0.75 + 0.5 = 1.25, and the nearest side even
    // more. The equal ends make this capsule a plain sphere.
    EXPECT_NEAR(k.depth, 0.75f, 1e-5f);
    // Just touching is not penetration.
    EXPECT_FALSE(CapsuleContact({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, floor, k));
    // Beside a sphere: along the line between them.
    ASSERT_TRUE(CapsuleContact({0.8f, -1, 0}, {0.8f, 1, 0}, 0.5f, WorldShape::Sphere({0, 0, 0}, 0.5f), k));
    // The normal points from the other shape towards the capsule. The axes are 0.8 apart and the
    // radii add up to 1, which leaves a depth of 0.2.
    EXPECT_NEAR(k.normal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(k.depth, 0.2f, 1e-5f);
}

// In rows with hit = false the distance and normal are placeholders and are not compared.
struct RayCase {
    const char* name;
    WorldShape shape;
    Vector3 origin, dir;
    float maxDistance;
    bool hit;
    float distance;
    Vector3 normal;  ///< Zero: not checked (an edge hit may report either face).
};

TEST(ShapeQueries, RaycastFindsTheEntryPointAndNormal) {
    const WorldShape cube = WorldShape::Box({0, 0, 0}, {}, {1, 1, 1});
    const WorldShape capsule = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
    // The distance runs from the origin to the surface: the box face is at -5 + 4 = -1, so a reach
    // of 3.9 falls short. The capsule's top is 1 + 0.5 = 1.5, giving 5 - 1.5 = 3.5 from above and
    // a miss at height 1.6. A ray starting inside a box counts as a miss.
    const RayCase cases[] = {
        {"box face", cube, {-5, 0.3f, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
        {"box from above", cube, {0.5f, 9, 0.5f}, {0, -1, 0}, 100, true, 8, {0, 1, 0}},
        {"box beyond reach", cube, {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
        {"box missed", cube, {-5, 1.2f, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"from inside the box", cube, {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        // The turned cube's edge points at the ray: it reaches sqrt(2) from the centre.
        {"turned box edge",
         WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         5 - std::sqrt(2.0f),
         {}},
        {"sphere", WorldShape::Sphere({0, 0, 0}, 2), {0, 0, -10}, {0, 0, 1}, 100, true, 8, {0, 0, -1}},
        {"capsule side", capsule, {-5, 0.5f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
        {"capsule cap", capsule, {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
        {"capsule missed", capsule, {-5, 1.6f, 0}, {1, 0, 0}, 100, false, 0, {}},
    };
    for (const auto& c : cases) {
        float distance = -1;
        Vector3 normal;
        ASSERT_EQ(Raycast(c.shape, c.origin, c.dir, c.maxDistance, distance, normal), c.hit) << c.name;
        if (!c.hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        // The normal must face the ray's origin. For the turned box's edge, where either face may
        // be reported, this is the only check on it.
        EXPECT_LT(Vector3::Dot(normal, c.dir), 0.0f) << c.name;
        if (c.normal == Vector3{}) continue;
        EXPECT_NEAR(normal.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(normal.z, c.normal.z, 1e-4f) << c.name;
    }
}

TEST(ShapeQueries, BoundsCoverTurnedBoxesAndCapsules) {
    const Aabb turned = WorldShape::Box({1, 2, 3}, kYaw45, {1, 0.5f, 1}).Bounds();
    // Each half extent adds its share along the axis: cos 45° + sin 45° = sqrt(2) for x and z. Yaw
    // leaves the height at 0.5. The centre is subtracted so that only the reach is compared.
    EXPECT_NEAR(turned.max.x - 1, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y - 2, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.min.z - 3, -std::sqrt(2.0f), 1e-5f);
    const Aabb capsule = WorldShape::Capsule({0, 0, 0}, {2, 0, 0}, 0.5f).Bounds();
    // The segment's ends are widened by the radius on all axes. These values are exact in float,
    // so == is used.
    EXPECT_EQ(capsule.min, Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(capsule.max, Vector3(2.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Engine
