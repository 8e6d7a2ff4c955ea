/*
 * Builds rotations from angles, axes and directions, turns them back into degrees, and blends or
 * compares them. Euler and EulerAngles are a pair: both assume the product yaw * pitch * roll, so
 * changing the order in one breaks the other.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace Engine {
namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // -90 becomes 270. A tiny negative such as -0.00001 rounds to 360 after the addition, and this
    // line makes it 0 to keep the result below 360.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = Radians(deg) * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitchDeg, float yawDeg, float rollDeg) {
    return AngleAxis(yawDeg, Vector3::Up()) * AngleAxis(pitchDeg, Vector3::Right()) *
           AngleAxis(rollDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of yaw * pitch * roll: pitch from the rotated forward's height.
    const Vector3 f = *this * Vector3::Forward();
    const Vector3 u = *this * Vector3::Up();
    // Forward tips down for a positive pitch: at 30 degrees f.y is -0.5 and asin(0.5) gives 30
    // back. The clamp stops rounding past 1 from yielding NaN.
    const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw;
    float roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        const Vector3 r = *this * Vector3::Right();
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis, so the whole
        // turn is put into yaw.
        const Vector3 r = *this * Vector3::Right();
        yaw = std::atan2(-r.z, r.x);
        roll = 0.0f;
    }
    return {Wrap360(Degrees(pitch)), Wrap360(Degrees(yaw)), Wrap360(Degrees(roll))};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With forward parallel to up the cross product vanishes, so world forward serves as the
    // reference.
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches avoid dividing by a component near zero. A half turn about up has trace -1 and
    // m11 = 1, so the m11 branch gives s = 4 and (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to zero, so they are blended linearly.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Ignores the sign, as q and -q are one rotation, and keeps rounding from pushing acos out of
    // its domain.
    const float d = std::min(std::abs(Dot(a, b)), 1.0f);
    return Degrees(2.0f * std::acos(d));
}

}  // namespace Engine
