/*
 * Answers geometric questions about two kinds of shape: a sphere swept along a segment (a capsule,
 * or a plain sphere when both ends coincide) and a rotated box. Overlap, CapsuleContact and
 * Raycast each choose their method by kind; the first two mostly rest on the nearest-point
 * functions, whose squared distances they compare with radii. Most box work happens in the box's
 * own frame, where it spans [-h, h] on each axis, and points and normals are rotated back to the
 * world afterwards. No state is kept between calls.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {

Aabb WorldShape::Bounds() const {
    if (kind == Kind::SweptSphere) {
        const Vector3 r(radius, radius, radius);
        return {Vector3(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::min(p0.z, p1.z)) - r,
                Vector3(std::max(p0.x, p1.x), std::max(p0.y, p1.y), std::max(p0.z, p1.z)) + r};
    }
    // The box's reach along a world axis is the sum of its half extents projected on it.
    const Vector3 ax = rotation * Vector3::Right();
    const Vector3 ay = rotation * Vector3::Up();
    const Vector3 az = rotation * Vector3::Forward();
    const Vector3 h = halfExtents;
    // Half extents (2, 1, 1) turned 90 degrees about Y put the 2 along world Z, so the reach
    // becomes (1, 1, 2).
    const Vector3 e(std::abs(ax.x) * h.x + std::abs(ay.x) * h.y + std::abs(az.x) * h.z,
                    std::abs(ax.y) * h.x + std::abs(ay.y) * h.y + std::abs(az.y) * h.z,
                    std::abs(ax.z) * h.x + std::abs(ay.z) * h.y + std::abs(az.z) * h.z);
    return Aabb::Around(center, e);
}

// Compares only the fields the kind uses, so leftovers in the others cannot make a still shape
// look changed. A segment with its ends swapped counts as changed.
bool WorldShape::SameAs(const WorldShape& o) const {
    if (kind != o.kind) return false;
    if (kind == Kind::Box)
        return center == o.center && rotation == o.rotation && halfExtents == o.halfExtents;
    return p0 == o.p0 && p1 == o.p1 && radius == o.radius;
}

namespace ShapeQueries {
namespace {

constexpr float kParallelEpsilon = 1e-12f;

float Get(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void Set(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}
Vector3 Axis(int i) {
    return i == 0 ? Vector3::Right() : (i == 1 ? Vector3::Up() : Vector3::Forward());
}

// Adds up the squared excess on each axis, with p in the box's frame: p = (3, 0, 5) and h = (1, 1,
// 1) give 4 + 0 + 16 = 20. Zero means inside or on the surface.
float PointBoxSqDist(Vector3 p, Vector3 h) {
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::abs(Get(p, i)) - Get(h, i);
        if (excess > 0) sq += excess * excess;
    }
    return sq;
}

// Needs h >= 0 on each axis, as std::clamp requires. A point inside comes back unchanged, not
// moved to the surface.
Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Squared distance from the segment a + t·d (t in [0, 1]) to the box [-h, h], exact.
// Along the segment the squared distance is convex and piecewise quadratic, with pieces
// bounded where the segment crosses a face plane; each piece is minimised in closed form.
float SegmentLocalBoxSqDist(Vector3 a, Vector3 d, Vector3 h, float& tBest) {
    std::array<float, 8> ts{};
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float di = Get(d, i);
        if (std::abs(di) < 1e-9f) continue;
        for (float bound : {-Get(h, i), Get(h, i)}) {
            const float t = (bound - Get(a, i)) / di;
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int k = i; k > 0 && ts[k - 1] > ts[k]; --k) std::swap(ts[k - 1], ts[k]);
    float best = std::numeric_limits<float>::infinity();
    tBest = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k], t1 = ts[k + 1];
        // No face plane is crossed within a piece, so its midpoint tells which faces the whole
        // piece lies beyond.
        const float tm = 0.5f * (t0 + t1);
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = Get(a, i) + tm * Get(d, i);
            float bound;
            if (x > Get(h, i))
                bound = Get(h, i);
            else if (x < -Get(h, i))
                bound = -Get(h, i);
            else
                continue;
            // Sums the terms of the derivative, which is zero at t = -num / den. For a = (3, 5,
            // 0), d = (4, -3, 0) and h = (1, 1, 1), num = 8 - 12 = -4 and den = 16 + 9 = 25, so t
            // = 0.16.
            num += Get(d, i) * (Get(a, i) - bound);
            den += Get(d, i) * Get(d, i);
        }
        // A den near zero means the distance is constant along the piece, for instance inside the
        // box, so its start serves as well as any point.
        const float t = den > kParallelEpsilon ? std::clamp(-num / den, t0, t1) : t0;
        const float f = PointBoxSqDist(a + d * t, h);
        if (f < best) {
            best = f;
            tBest = t;
        }
        if (best == 0.0f) break;
    }
    return best;
}

// Solves t² + 2bt + c = 0 for its smaller root; d must be of unit length. With the centre 10 ahead
// and r = 2, b = -10, c = 96 and disc = 4, so t = 8. From inside, that root is negative and the
// ray misses.
bool RaySphere(Vector3 center, float r, Vector3 o, Vector3 d, float& t) {
    const Vector3 m = o - center;
    const float b = Vector3::Dot(m, d);
    const float c = Vector3::Dot(m, m) - r * r;
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

}  // namespace

// Finds the nearest points at s and t in [0, 1] along the two segments. A segment of almost no
// length is treated as a point, so callers may pass the same point twice.
float SegmentSegmentSqDist(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kParallelEpsilon && e <= kParallelEpsilon) {
        s = t = 0;
    } else if (a <= kParallelEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kParallelEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom vanishes and many s are equally near, so the start is
            // taken and t follows from it.
            s = denom > kParallelEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the earlier s is no longer the nearest. For (0,0,0)-(4,0,0) and
            // (3,1,0)-(5,3,0), s = 0.5 gives t = -0.5; with t set to 0, s becomes 12 / 16 = 0.75
            // and the squared distance 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrMagnitude();
}

float SegmentBoxSqDist(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSegment, Vector3& onBox) {
    const Quaternion inv = Quaternion::Inverse(box.rotation);
    const Vector3 la = inv * (a - box.center);
    const Vector3 ld = inv * (b - a);
    float t = 0;
    const float sq = SegmentLocalBoxSqDist(la, ld, box.halfExtents, t);
    const Vector3 lp = la + ld * t;
    onSegment = a + (b - a) * t;
    onBox = box.center + box.rotation * ClampToBox(lp, box.halfExtents);
    return sq;
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    // Separating-axis test over the 3 + 3 face normals and their 9 cross products.
    const Vector3 aAxes[3] = {a.rotation * Vector3::Right(), a.rotation * Vector3::Up(),
                              a.rotation * Vector3::Forward()};
    const Vector3 bAxes[3] = {b.rotation * Vector3::Right(), b.rotation * Vector3::Up(),
                              b.rotation * Vector3::Forward()};
    const float ae[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float be[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float R[3][3], AbsR[3][3];
    // The epsilon keeps near-parallel edges from producing a null cross axis that
    // would wrongly separate.
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(aAxes[i], bAxes[j]);
            AbsR[i][j] = std::abs(R[i][j]) + kEps;
        }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {Vector3::Dot(tw, aAxes[0]), Vector3::Dot(tw, aAxes[1]), Vector3::Dot(tw, aAxes[2])};
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = ae[i];
        rb = be[0] * AbsR[i][0] + be[1] * AbsR[i][1] + be[2] * AbsR[i][2];
        // The boxes are apart if their centres lie further apart on this axis than both reaches
        // together: half extents 1 and 2, unrotated, with centres 3.5 apart on X. Touching boxes
        // do not separate.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        ra = ae[0] * AbsR[0][j] + ae[1] * AbsR[1][j] + ae[2] * AbsR[2][j];
        rb = be[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    // A_i x B_j for the cyclic pairs (i1, i2) = the two axes other than i, likewise j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is perpendicular to A_i and B_j, so those two extents drop out of the
            // reaches. It is not normalised, which scales both sides of the comparison alike.
            ra = ae[i1] * AbsR[i2][j] + ae[i2] * AbsR[i1][j];
            rb = be[j1] * AbsR[i][j2] + be[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Touching counts as overlap here, while CapsuleContact reports nothing at zero depth. Mixed kinds
// may come in either order.
bool Overlap(const WorldShape& a, const WorldShape& b) {
    Vector3 c1, c2;
    if (a.kind == WorldShape::Kind::SweptSphere && b.kind == WorldShape::Kind::SweptSphere) {
        const float r = a.radius + b.radius;
        return SegmentSegmentSqDist(a.p0, a.p1, b.p0, b.p1, c1, c2) <= r * r;
    }
    if (a.kind == WorldShape::Kind::Box && b.kind == WorldShape::Kind::Box) return BoxBoxOverlap(a, b);
    const WorldShape& box = a.kind == WorldShape::Kind::Box ? a : b;
    const WorldShape& cap = a.kind == WorldShape::Kind::Box ? b : a;
    return SegmentBoxSqDist(cap.p0, cap.p1, box, c1, c2) <= cap.radius * cap.radius;
}

// The normal points from the shape towards the capsule, and moving the capsule by depth along it
// ends the penetration. With r = 0.5, a swept sphere of radius 1 and axes 1.2 apart, depth is 0.3.
// `out` is left alone when there is no contact.
bool CapsuleContact(Vector3 a, Vector3 b, float r, const WorldShape& shape, Contact& out) {
    Vector3 onSeg, onShape;
    if (shape.kind == WorldShape::Kind::SweptSphere) {
        const float reach = r + shape.radius;
        const float sq = SegmentSegmentSqDist(a, b, shape.p0, shape.p1, onSeg, onShape);
        if (sq >= reach * reach) return false;
        const float dist = std::sqrt(sq);
        // Coincident axes have no preferred side; up lifts a character off the obstacle.
        out.normal = dist > 1e-6f ? (onSeg - onShape) / dist : Vector3::Up();
        out.depth = reach - dist;
        out.point = onShape + out.normal * shape.radius;
        out.surfaceNormal = out.normal;
        return true;
    }
    const float sq = SegmentBoxSqDist(a, b, shape, onSeg, onShape);
    if (sq >= r * r) return false;
    const Quaternion inv = Quaternion::Inverse(shape.rotation);
    const Vector3 h = shape.halfExtents;
    if (sq > 1e-12f) {
        const float dist = std::sqrt(sq);
        out.normal = (onSeg - onShape) / dist;
        out.depth = r - dist;
        out.point = onShape;
        // The faces through the nearest point are those it lies on; take the most upward.
        const Vector3 local = inv * (onShape - shape.center);
        out.surfaceNormal = out.normal;
        // Lower than the y of any unit normal, so the first accepted face wins. On an edge, normal
        // may slant while surfaceNormal is that of a real face, such as the top of a step.
        float bestY = -2.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(Get(local, i)) < Get(h, i) * (1.0f - 1e-5f) - 1e-6f) continue;
            Vector3 n;
            Set(n, i, Get(local, i) >= 0 ? 1.0f : -1.0f);
            const Vector3 world = shape.rotation * n;
            if (world.y > bestY) {
                bestY = world.y;
                out.surfaceNormal = world;
            }
        }
        return true;
    }
    // The segment enters the box: leave through the face that needs the least travel to
    // clear the whole segment plus the radius.
    const Vector3 la = inv * (a - shape.center);
    const Vector3 lb = inv * (b - shape.center);
    float bestShift = std::numeric_limits<float>::infinity();
    int bestAxis = 1;
    float bestSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        for (float s : {1.0f, -1.0f}) {
            // The end lying deepest behind the face decides the travel. With h = 1, r = 0.5 and
            // ends at local y 0.2 and 2, leaving upwards takes 1 + 0.5 - 0.2 = 1.3 and downwards 1
            // + 0.5 + 2 = 3.5.
            const float lowest = std::min(s * Get(la, i), s * Get(lb, i));
            const float shift = Get(h, i) + r - lowest;
            // On a tie prefer up, which lifts a character rather than shoving it sideways.
            if (shift < bestShift - 1e-6f || (std::abs(shift - bestShift) <= 1e-6f && i == 1 && s > 0)) {
                bestShift = shift;
                bestAxis = i;
                bestSign = s;
            }
        }
    }
    Vector3 n, onFace = ClampToBox(inv * (onSeg - shape.center), h);
    Set(n, bestAxis, bestSign);
    Set(onFace, bestAxis, bestSign * Get(h, bestAxis));
    out.normal = shape.rotation * n;
    out.depth = bestShift;
    out.point = shape.center + shape.rotation * onFace;
    out.surfaceNormal = out.normal;
    return true;
}

bool Raycast(const WorldShape& shape, Vector3 origin, Vector3 dir, float maxDist, float& distance,
             Vector3& normal) {
    if (shape.kind == WorldShape::Kind::Box) {
        const Quaternion inv = Quaternion::Inverse(shape.rotation);
        const Vector3 o = inv * (origin - shape.center);
        const Vector3 d = inv * dir;
        const Vector3 h = shape.halfExtents;
        // An origin inside the box or on its surface gives no hit; the swept sphere has the same
        // rule below.
        if (PointBoxSqDist(o, h) == 0.0f) return false;
        float tEnter = -std::numeric_limits<float>::infinity();
        float tExit = std::numeric_limits<float>::infinity();
        Vector3 enterNormal;
        for (int i = 0; i < 3; ++i) {
            const float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
            if (std::abs(di) < 1e-12f) {
                if (std::abs(oi) > hi) return false;
                continue;
            }
            // With h = 1, an origin at 5 and direction -1 give t1 = 6 and t2 = 4; swapping makes 4
            // the entry, through the +h face. The latest entry over the three axes is where the
            // ray meets the box.
            float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
            float side = -1.0f;  // entering through the -h face
            if (t1 > t2) {
                std::swap(t1, t2);
                side = 1.0f;
            }
            if (t1 > tEnter) {
                tEnter = t1;
                enterNormal = Axis(i) * side;
            }
            tExit = std::min(tExit, t2);
            if (tEnter > tExit) return false;
        }
        if (tEnter < 0.0f || tEnter > maxDist) return false;
        distance = tEnter;
        normal = shape.rotation * enterNormal;
        return true;
    }
    Vector3 c1, c2;
    const float r = shape.radius;
    if (SegmentSegmentSqDist(origin, origin, shape.p0, shape.p1, c1, c2) <= r * r) return false;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal;
    float t;
    // The capsule is two end spheres joined by a cylinder, so the earliest entry into one of the
    // three is where the ray meets it.
    for (Vector3 end : {shape.p0, shape.p1}) {
        if (RaySphere(end, r, origin, dir, t) && t < best) {
            best = t;
            bestNormal = (origin + dir * t - end).Normalized();
        }
    }
    const Vector3 axis = shape.p1 - shape.p0;
    const float len = axis.Magnitude();
    if (len > 1e-6f) {
        // The side of the capsule: an infinite cylinder, cut to the segment's span.
        const Vector3 u = axis / len;
        const Vector3 m = origin - shape.p0;
        // Removing the part along the axis leaves a flat ray-circle problem. A ray parallel to the
        // axis has qa near zero and can meet only the end spheres.
        const Vector3 dp = dir - u * Vector3::Dot(dir, u);
        const Vector3 mp = m - u * Vector3::Dot(m, u);
        const float qa = Vector3::Dot(dp, dp);
        const float qb = 2.0f * Vector3::Dot(mp, dp);
        const float qc = Vector3::Dot(mp, mp) - r * r;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (qa > 1e-12f && disc >= 0.0f) {
            t = (-qb - std::sqrt(disc)) / (2.0f * qa);
            const float along = Vector3::Dot(m + dir * t, u);
            if (t >= 0.0f && along >= 0.0f && along <= len && t < best) {
                best = t;
                bestNormal = (origin + dir * t - (shape.p0 + u * along)).Normalized();
            }
        }
    }
    if (best > maxDist) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

}  // namespace ShapeQueries
}  // namespace Engine
