#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Angles.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Separation kept after every push-out, so that resting contact is not re-detected as
// penetration by rounding and a walk along a flush floor meets no seams. (units)
constexpr float kContactGap = 1e-3f;
// Penetration below this is ignored (units).
constexpr float kMinDepth = 1e-6f;
// Gauss-Seidel passes over the nearby obstacles per sub-step; corners need two or three.
constexpr int kSolverIterations = 4;
// A sub-step never exceeds half the radius, so nothing thinner than that is tunnelled
// through; this caps the work of a very long move.
constexpr int kMaxSubsteps = 256;
// Below this upward normal component a surface is never ground, whatever the slope limit:
// resolving ground contacts vertically divides by it.
constexpr float kMinGroundNormalY = 0.1f;
// Surfaces facing down more steeply than this are ceilings.
constexpr float kCeilingNormalY = -0.1f;
// A step is taken only if it gets further than sliding did by at least this much. (units)
constexpr float kMinStepGain = 1e-3f;
// An edge contact's lift is a linear estimate; this much over the sink still counts as undoing it.
constexpr float kLiftTolerance = 1.5f;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// What a slide touched: the contact flags, and the highest surface point that carried
/// the capsule (its support), which measures a step's real height even when the capsule
/// comes to rest on the step's edge rather than on top of it.
struct Outcome {
    CollisionFlags flags = CollisionFlags::None;
    float supportY = -std::numeric_limits<float>::infinity();

    void Support(float y) {
        flags |= CollisionFlags::Below;
        supportY = std::max(supportY, y);
    }
};

enum class Pass { Across, Rise, Descend };

/// The collide-and-slide solver for one Move: an upright capsule (centre c, segment
/// c ± halfSegment·up, radius) against the obstacles gathered around the move.
struct Mover {
    const std::vector<PhysicsWorld::Obstacle>& obstacles;
    float radius;
    float halfSegment;
    float groundNormalY;  ///< cos(slope limit), at least kMinGroundNormalY.
    float probeDistance;

    Aabb Bounds(Vector3 c) const { return Aabb::Around(c, {radius, halfSegment + radius, radius}); }

    bool Contact(Vector3 c, const PhysicsWorld::Obstacle& o, ShapeQueries::Contact& k) const {
        const Vector3 h(0, halfSegment, 0);
        return ShapeQueries::CapsuleContact(c - h, c + h, radius, o.shape, k) && k.depth > kMinDepth;
    }

    /// Whether a contact met while sinking by `sunk` carries the capsule, and the lift that
    /// undoes it. Ground by its contact normal always carries. A walkable face touched only
    /// at its edge (the rounded bottom on a step's nosing) carries too, but only when lifting
    /// back no more than was sunk: that keeps the capsule perched instead of sliding off, and
    /// can never raise it onto something it walked into from the side.
    bool Carries(const ShapeQueries::Contact& k, float sunk, float& lift) const {
        const float ny = k.normal.y;
        if (ny < 1e-3f) return false;
        lift = (k.depth + kContactGap) / ny;
        if (ny >= groundNormalY) return true;
        return k.surfaceNormal.y >= groundNormalY && lift <= sunk * kLiftTolerance + kContactGap;
    }

    // Ground is pushed out vertically, so standing on a slope does not drift down it and
    // walking into a walkable slope climbs it. Walls and too-steep slopes are pushed out
    // horizontally, so they block like walls and cannot be climbed by pressing into them.
    // Ceilings push along their normal.
    Vector3 Resolve(const ShapeQueries::Contact& k, Pass pass, float& sunk, Outcome& out) const {
        float lift = 0;
        if (Carries(k, pass == Pass::Descend ? sunk : 0.0f, lift)) {
            sunk = std::max(0.0f, sunk - lift);
            out.Support(k.point.y);
            return {0, lift, 0};
        }
        const float push = k.depth + kContactGap;
        if (k.normal.y <= kCeilingNormalY) {
            out.flags |= CollisionFlags::Above;
            return k.normal * push;
        }
        out.flags |= CollisionFlags::Sides;
        const Vector3 horizontal(k.normal.x, 0, k.normal.z);
        const float l = horizontal.Magnitude();
        if (l < 1e-3f) return k.normal * push;
        return horizontal / l * (push / l);
    }

    Vector3 Depenetrate(Vector3 c, Pass pass, float sunk, Outcome& out) const {
        for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
            bool pushed = false;
            for (const auto& o : obstacles) {
                if (!Bounds(c).Overlaps(o.bounds)) continue;
                ShapeQueries::Contact k;
                if (!Contact(c, o, k)) continue;
                c += Resolve(k, pass, sunk, out);
                pushed = true;
            }
            if (!pushed) break;
        }
        return c;
    }

    Vector3 Slide(Vector3 c, Vector3 delta, Pass pass, Outcome& out) const {
        const float length = delta.Magnitude();
        if (length <= 0.0f) return c;
        const float maxStep = std::max(0.5f * radius, 0.01f);
        const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMaxSubsteps);
        const Vector3 d = delta / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) c = Depenetrate(c + d, pass, std::max(0.0f, -d.y), out);
        return c;
    }

    /// Walkable support within the probe distance below.
    bool Grounded(Vector3 c) const {
        const Vector3 probe = c - Vector3(0, probeDistance, 0);
        const Aabb bounds = Bounds(probe);
        for (const auto& o : obstacles) {
            if (!bounds.Overlaps(o.bounds)) continue;
            ShapeQueries::Contact k;
            float lift;
            if (Contact(probe, o, k) && Carries(k, probeDistance, lift)) return true;
        }
        return false;
    }
};

}  // namespace

// ---------------------------------------------------------------- settings

void CharacterController::setSettings(const CharacterControllerSettings& s) {
    CharacterControllerSettings v = s;
    auto warn = [&](const char* what, float used) {
        Log::Warning(
            std::string("CharacterController ") + what + " is out of range; using " + std::to_string(used),
            this);
        return used;
    };
    if (!(v.radius > 0.0f) || !std::isfinite(v.radius)) v.radius = warn("radius", 0.01f);
    if (!(v.height >= 0.0f) || !std::isfinite(v.height)) v.height = warn("height", 0.0f);
    if (!(v.stepOffset >= 0.0f) || !std::isfinite(v.stepOffset)) v.stepOffset = warn("stepOffset", 0.0f);
    if (!(v.slopeLimit >= 0.0f && v.slopeLimit <= 90.0f))
        v.slopeLimit =
            warn("slopeLimit", std::isfinite(v.slopeLimit) ? std::clamp(v.slopeLimit, 0.0f, 90.0f) : 45.0f);
    if (!(v.skinWidth >= 0.0f) || !std::isfinite(v.skinWidth)) v.skinWidth = warn("skinWidth", 0.0f);
    settings_ = v;
    ShapeSettingsChanged();
}

void CharacterController::setRadius(float r) {
    auto s = settings_;
    s.radius = r;
    setSettings(s);
}
void CharacterController::setHeight(float h) {
    auto s = settings_;
    s.height = h;
    setSettings(s);
}
void CharacterController::setStepOffset(float v) {
    auto s = settings_;
    s.stepOffset = v;
    setSettings(s);
}
void CharacterController::setSlopeLimit(float degrees) {
    auto s = settings_;
    s.slopeLimit = degrees;
    setSettings(s);
}
void CharacterController::setSkinWidth(float v) {
    auto s = settings_;
    s.skinWidth = v;
    setSettings(s);
}

void CharacterController::OnColliderEnable() {
    // Whatever it stood on before it was switched off says nothing about where it is now.
    isGrounded_ = false;
    flags_ = CollisionFlags::None;
}

WorldShape CharacterController::ComputeShape(const WorldPose& pose) const {
    const float sx = std::abs(pose.scale.x), sy = std::abs(pose.scale.y), sz = std::abs(pose.scale.z);
    const float r = settings_.radius * std::max(sx, sz);
    const float half = std::max(0.0f, settings_.height * sy * 0.5f - r);
    const Vector3 c = pose.TransformPoint(center());
    return WorldShape::Capsule(c - Vector3(0, half, 0), c + Vector3(0, half, 0), r);
}

// ---------------------------------------------------------------- moving

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!IsFinite(motion)) {
        Log::Error("CharacterController.Move needs a finite displacement", this);
        return flags_;
    }
    Transform& t = *transform();
    const WorldPose pose = WorldPose::Of(t);
    const WorldShape capsule = ComputeShape(pose);
    const Vector3 start = capsule.center;
    auto physics = physicsWorld();
    if (!physics || proxyId() < 0) {  // not in a loaded scene: nothing to collide with
        t.setPosition(pose.position + motion);
        isGrounded_ = false;
        flags_ = CollisionFlags::None;
        return flags_;
    }

    const float r = std::max(capsule.radius, 1e-4f);
    const float halfSegment = (capsule.p1.y - capsule.p0.y) * 0.5f;
    const float stepOffset = settings_.stepOffset;
    const float probe = std::max(settings_.skinWidth, 2.0f * kContactGap);
    const float cosSlope = std::cos(Radians(settings_.slopeLimit));

    const Aabb here = Aabb::Around(start, {r, halfSegment + r, r});
    const Aabb there = Aabb::Around(start + motion, {r, halfSegment + r, r});
    const Aabb region = here.Union(there).Expanded(stepOffset + probe + 2.0f * kContactGap);
    physics->GatherObstacles(*this, region, physics->scratchObstacles_);
    const Mover mover{physics->scratchObstacles_, r, halfSegment, std::max(cosSlope, kMinGroundNormalY),
                      probe};

    Outcome outcome;
    const bool startedGrounded = mover.Grounded(start);
    const float startFeet = start.y - halfSegment - r;
    Vector3 c = start;

    // Up, across, down: vertical motion is split off so that gravity pressing into the
    // ground never eats into the walk, and so that a step can be tried on the walk alone.
    if (motion.y > 0.0f) c = mover.Slide(c, {0, motion.y, 0}, Pass::Rise, outcome);

    bool stepped = false;
    const Vector3 across(motion.x, 0, motion.z);
    if (across.SqrMagnitude() > 0.0f) {
        Outcome plainOutcome;
        const Vector3 plain = mover.Slide(c, across, Pass::Across, plainOutcome);
        // Blocked while standing: try the same walk lifted by the step offset, then sink
        // back, taking this frame's fall along. Kept only if it is carried by something no
        // higher than the offset above the feet and gets further than sliding did, which a
        // taller riser or a too-steep slope never allows.
        if (HasFlag(plainOutcome.flags, CollisionFlags::Sides) && stepOffset > 0.0f && startedGrounded) {
            Outcome lift;
            const Vector3 lifted = mover.Slide(c, {0, stepOffset, 0}, Pass::Rise, lift);
            const float rise = lifted.y - c.y;
            if (rise > kContactGap) {
                Outcome step;
                const Vector3 over = mover.Slide(lifted, across, Pass::Across, step);
                Outcome drop;
                const float fall = rise + std::max(0.0f, -motion.y) + probe;
                const Vector3 landed = mover.Slide(over, {0, -fall, 0}, Pass::Descend, drop);
                const Vector3 dir = across.Normalized();
                const float plainGain = Vector3::Dot(plain - c, dir);
                const float stepGain = Vector3::Dot(landed - c, dir);
                if (HasFlag(drop.flags, CollisionFlags::Below) && stepGain > plainGain + kMinStepGain &&
                    drop.supportY - startFeet <= stepOffset + kContactGap) {
                    c = landed;
                    outcome.flags |= step.flags | drop.flags;
                    stepped = true;
                }
            }
        }
        if (!stepped) {
            c = plain;
            outcome.flags |= plainOutcome.flags;
        }
    }

    if (motion.y < 0.0f && !stepped) c = mover.Slide(c, {0, motion.y, 0}, Pass::Descend, outcome);

    // Keep to the ground when walking down stairs and ramps instead of floating off them,
    // also when the move itself has no fall (a character that stops falling once grounded).
    if (startedGrounded && !stepped && motion.y <= 0.0f && stepOffset > 0.0f &&
        !HasFlag(outcome.flags, CollisionFlags::Below)) {
        Outcome snap;
        const Vector3 snapped = mover.Slide(c, {0, -stepOffset, 0}, Pass::Descend, snap);
        if (HasFlag(snap.flags, CollisionFlags::Below)) c = snapped;
    }

    isGrounded_ = mover.Grounded(c);
    if (isGrounded_) outcome.flags |= CollisionFlags::Below;
    flags_ = outcome.flags;
    t.setPosition(pose.position + (c - start));
    physics->RefreshNow(proxyId());
    return flags_;
}

}  // namespace Engine
