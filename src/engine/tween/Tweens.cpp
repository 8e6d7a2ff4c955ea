/*
 * Turns each tween shortcut into a small driver object and hands it to the current world's
 * manager, which is made on first use. A driver's Begin records the start value and any tables
 * derived from it; Apply then computes the whole value from that start, the progress t and the
 * number of extra loop increments, so nothing accumulates from frame to frame. Apply therefore
 * depends on an earlier Begin. The control functions at the end look the manager up without making
 * one, and report 0 or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Angles.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenStore.h"

namespace Engine {
namespace {

using Detail::TweenDriver;

// ---------------------------------------------------------------- value arithmetic

// Unclamped: overshooting eases (back, elastic) pass t outside [0, 1].
float Lerp(float a, float b, double t) {
    // The overloads share one name so that the ValueDriver template picks the arithmetic by its
    // value type. At t = 1.1 a move from 0 to 10 gives 11, which is how an overshoot shows.
    return a + (b - a) * static_cast<float>(t);
}
Vector2 Lerp(Vector2 a, Vector2 b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
Vector3 Lerp(Vector3 a, Vector3 b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
Color Lerp(Color a, Color b, double t) {
    return Color::Lerp(a, b, static_cast<float>(t));
}

/// A value read and written through functions; the general case behind To, the axis
/// moves and the plain transform properties.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    // Takes only the end value. The start is left to Begin, so a delayed tween picks up whatever
    // the getter returns at that moment.
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Begin() override { start_ = getter_(); }
    // `increments` counts whole extra changes added on top of t. From 2 to 5 with t = 0.5 and
    // increments = 1 the value is 2 + 3 · 1.5 = 6.5.
    void Apply(float t, double increments) override {
        // The exact end value at the end, not start + (end − start) · 1 with its rounding.
        if (increments == 0.0 && t == 1.0f) {
            setter_(end_);
        } else if (increments == 0.0 && t == 0.0f) {
            // Writes the start back bit for bit, without passing it through the arithmetic.
            setter_(start_);
        } else {
            // With increments even t = 1 has to come through here, because that loop ends beyond
            // `end_`.
            setter_(Lerp(start_, end_, static_cast<double>(t) + increments));
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// ---------------------------------------------------------------- transforms

enum class Space { World, Local };

// These four helpers are the one place where a driver's space decides between the world and the
// local accessors. A driver must read and write in the same space, or its start and end would not
// be comparable.
Quaternion GetRotation(const Transform& t, Space s) {
    return s == Space::World ? t.rotation() : t.localRotation();
}
void SetRotation(Transform& t, Space s, Quaternion q) {
    if (s == Space::World) {
        t.setRotation(q);
    } else {
        t.setLocalRotation(q);
    }
}
Vector3 GetPosition(const Transform& t, Space s) {
    return s == Space::World ? t.position() : t.localPosition();
}
void SetPosition(Transform& t, Space s, Vector3 p) {
    if (s == Space::World) {
        t.setPosition(p);
    } else {
        t.setLocalPosition(p);
    }
}

/// A turn by a multiple of fixed Euler angles. Most turns are about one axis (a spin about
/// forward, a punch about the screen axis); those skip the three-rotation Euler product.
class EulerTurn {
public:
    // A turn with no non-zero angle is not counted as single-axis and takes the general Euler
    // route, so `axis_` is read only after it has been set here.
    explicit EulerTurn(Vector3 euler) : euler_(euler) {
        const int nonZero = (euler.x != 0.0f) + (euler.y != 0.0f) + (euler.z != 0.0f);
        if (nonZero == 1) {
            single_ = true;
            axis_ = euler.x != 0.0f ? Vector3::Right() : euler.y != 0.0f ? Vector3::Up() : Vector3::Forward();
            // Two of the three terms are zero, so the sum is simply the one angle with its sign.
            degrees_ = euler.x + euler.y + euler.z;
        }
    }
    /// The rotation of `euler` × `k`.
    Quaternion At(float k) const {
        // The angles are scaled before a quaternion is built, so turns beyond 360° survive: half
        // of 720° is one full turn, which a finished quaternion could not tell from no turn.
        if (!single_) return Quaternion::Euler(euler_ * k);
        // A quaternion holds the half angle. For 90° about up and k = 0.5 the turn is 45°, half is
        // 22.5°, and the result is about (0, 0.383, 0, 0.924).
        const float half = Radians(degrees_ * k) * 0.5f;
        const float s = std::sin(half);
        return {axis_.x * s, axis_.y * s, axis_.z * s, std::cos(half)};
    }

private:
    Vector3 euler_;
    bool single_ = false;
    Vector3 axis_;
    float degrees_ = 0;
};

// The transform pointers below stay valid: the store checks the tween's subject (this
// transform) before every Begin and Apply.

class RotationDriver final : public TweenDriver {
public:
    // The end comes in both forms and the mode decides which one counts: Shortest uses the
    // quaternion, Euler the angles, and AddLocal the prepared turn.
    RotationDriver(Transform* t, Space space, RotateMode mode, Quaternion endRotation, Vector3 endEuler)
        : t_(t),
          space_(space),
          mode_(mode),
          endRotation_(endRotation),
          endEuler_(endEuler),
          turn_(endEuler) {}

    void Begin() override {
        // Both forms of the start are recorded in every mode; only Euler mode interpolates from
        // the angles, the other two multiply onto the quaternion.
        start_ = GetRotation(*t_, space_);
        startEuler_ = start_.EulerAngles();
        if (mode_ == RotateMode::Shortest) {
            // end = delta · start; the shortest arc of delta, as an angle about an axis, can
            // be scaled for any progress (overshoot and incremental loops included).
            Quaternion delta = (endRotation_ * Quaternion::Inverse(start_)).Normalized();
            // q and −q are the same rotation, but a negative w describes it the long way. With w =
            // −0.5 the angle would be 240°; negated, it is 120° about the opposite axis.
            if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
            // Rounding can push w slightly past 1, where acos would return NaN and spoil every
            // later rotation.
            const float w = std::clamp(delta.w, -1.0f, 1.0f);
            angle_ = Degrees(2.0f * std::acos(w));
            // This is the sine of the half angle, the factor contained in delta's x, y and z;
            // dividing by it gives a unit axis. Near zero there is hardly any turn and no usable
            // axis, so up stands in to avoid a division by almost nothing.
            const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
            axis_ = s > 1e-6f ? Vector3{delta.x / s, delta.y / s, delta.z / s} : Vector3::Up();
        }
    }

    void Apply(float t, double increments) override {
        const double k = static_cast<double>(t) + increments;
        switch (mode_) {
            case RotateMode::Shortest:
                if (increments == 0.0 && t == 1.0f) {
                    // Lands on the requested rotation itself instead of one rebuilt through acos,
                    // sine and a product.
                    SetRotation(*t_, space_, endRotation_);
                } else {
                    // The turn goes on the left because delta was formed as end · start⁻¹, so k =
                    // 1 gives the end again. A 60° turn at k = 1.5 becomes 90°.
                    SetRotation(*t_, space_,
                                Quaternion::AngleAxis(angle_ * static_cast<float>(k), axis_) * start_);
                }
                break;
            case RotateMode::Euler:
                // Each angle runs on its own and takes no short cut: from 350 to 10 it goes back
                // through 340°, not forward through 20°.
                SetRotation(*t_, space_, Quaternion::Euler(Lerp(startEuler_, endEuler_, k)));
                break;
            case RotateMode::AddLocal:
                // Multiplying on the right makes the turn act about the object's own axes as they
                // stood at the start; on the left it would act about the axes of the space.
                SetRotation(*t_, space_, start_ * turn_.At(static_cast<float>(k)));
                break;
        }
    }

private:
    Transform* t_;
    Space space_;
    RotateMode mode_;
    Quaternion endRotation_;
    Vector3 endEuler_;
    EulerTurn turn_;
    Quaternion start_;
    Vector3 startEuler_;
    float angle_ = 0;  ///< Degrees.
    Vector3 axis_;
};

// Adds hops to a straight move. The line and the height are computed separately, so the ease
// shapes both through the same t.
class JumpDriver final : public TweenDriver {
public:
    // At least one jump is enforced, since zero would keep the phase at 0 and flatten the move to
    // a plain slide.
    JumpDriver(Transform* t, Space space, Vector3 end, float power, int jumps)
        : t_(t), space_(space), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}

    void Begin() override { start_ = GetPosition(*t_, space_); }

    void Apply(float t, double increments) override {
        // Only the line uses the increments. The hops below use t alone and so look the same in
        // each loop.
        const double k = static_cast<double>(t) + increments;
        Vector3 p = (increments == 0.0 && t == 1.0f) ? end_ : Lerp(start_, end_, k);
        // Each jump is the parabola 4s(1 − s) over its share s of the progress: height 0 at
        // take-off and landing, `power` at the middle.
        const double phase = static_cast<double>(t) * jumps_;
        // The fraction is the progress within the current hop. With two jumps, t = 0.25 gives
        // phase 0.5 and full height, and t = 0.5 gives phase 1, fraction 0 and a landing.
        const double s = phase - std::floor(phase);
        // An ease that overshoots would otherwise start another hop past the end: one jump at t =
        // 1.1 has fraction 0.1 and would rise by 0.36 of the power.
        if (t > 0.0f && t < 1.0f) p.y += power_ * static_cast<float>(4.0 * s * (1.0 - s));
        SetPosition(*t_, space_, p);
    }

private:
    Transform* t_;
    Space space_;
    Vector3 end_;
    float power_;
    int jumps_;
    Vector3 start_;
};

// Follows a polyline of samples by distance travelled, not by segment number, which keeps the
// speed even when points are unevenly spaced. Begin builds the distance tables that Apply and
// WaypointAt read.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform* t, Space space, std::vector<Vector3> points, PathType type, int resolution)
        : t_(t),
          space_(space),
          points_(std::move(points)),
          type_(type),
          resolution_(std::max(resolution, 1)) {}

    // Rebuilds everything from the current position, so a repeated Begin leaves no old samples
    // behind. For a start at the origin and linear points (3, 0, 0) and (3, 4, 0), the sample and
    // node distances are both 0, 3, 7 and the length is 7. With no points only the start remains
    // and the length is 0.
    void Begin() override {
        std::vector<Vector3> nodes;
        nodes.reserve(points_.size() + 1);
        nodes.push_back(GetPosition(*t_, space_));
        nodes.insert(nodes.end(), points_.begin(), points_.end());
        first_ = nodes.front();
        last_ = nodes.back();
        samples_.clear();
        sampleDistance_.clear();
        nodeDistance_.assign(nodes.size(), 0.0f);
        samples_.push_back(nodes.front());
        sampleDistance_.push_back(0.0f);
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            // A straight segment is measured exactly by one chord; a curved one is approximated by
            // `resolution_` chords.
            const int steps = type_ == PathType::Linear ? 1 : resolution_;
            for (int j = 1; j <= steps; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(steps);
                // The last sample of a segment is the node itself, so curve rounding can't shift a
                // waypoint or the next segment's first sample.
                const Vector3 p = j == steps ? nodes[i + 1] : CatmullRom(nodes, i, u);
                // The distance must be added before the point: `samples_.back()` is still the
                // previous sample here. Both vectors grow together and share their indices.
                sampleDistance_.push_back(sampleDistance_.back() + Vector3::Distance(samples_.back(), p));
                samples_.push_back(p);
            }
            nodeDistance_[i + 1] = sampleDistance_.back();
        }
        length_ = sampleDistance_.back();
    }

    void Apply(float t, double increments) override {
        // Unlike the value drivers, a path has no position beyond its ends, so an overshooting
        // ease rests there.
        const float clamped = std::clamp(t, 0.0f, 1.0f);
        Vector3 p = PointAt(clamped * length_, clamped);
        // Each increment shifts the path by its net displacement from first to last node. A path
        // that ends where it began is not shifted.
        if (increments != 0.0) p += (last_ - first_) * static_cast<float>(increments);
        SetPosition(*t_, space_, p);
    }

    bool HasWaypoints() const override { return true; }

    // Needs the node table from Begin. Halfway along node distances 0, 3, 7 the travelled distance
    // is 3.5, which gives waypoint 1 going forward and 2 going backward.
    int WaypointAt(float t, bool forward) const override {
        // Forward: the last node at or before the travelled distance; backward: the first at
        // or after it. Node 0 is the start.
        const float s = std::clamp(t, 0.0f, 1.0f) * length_;
        // The tolerance grows with the length, so rounding in t · length can't delay a waypoint
        // that has just been reached. Nodes at the same distance are passed together.
        const float eps = 1e-5f * std::max(length_, 1.0f);
        const int n = static_cast<int>(nodeDistance_.size());
        if (forward) {
            int i = 0;
            while (i + 1 < n && nodeDistance_[static_cast<std::size_t>(i + 1)] <= s + eps) ++i;
            return i;
        }
        int i = n - 1;
        while (i > 0 && nodeDistance_[static_cast<std::size_t>(i - 1)] >= s - eps) --i;
        return i;
    }

private:
    static Vector3 CatmullRom(const std::vector<Vector3>& n, std::size_t i, float u) {
        // Centripetal variants avoid loops on uneven spacing, but the paths here are short
        // hand-placed walks; the uniform form passes through every point and is enough.
        const Vector3 p1 = n[i];
        const Vector3 p2 = n[i + 1];
        // The end segments lack an outer neighbour, so one is mirrored across the end node. With
        // p1 = 0 and p2 = 4 it lies at −4, and the curve leaves along the segment itself; a path
        // of one segment stays straight.
        const Vector3 p0 = i > 0 ? n[i - 1] : p1 + (p1 - p2);
        const Vector3 p3 = i + 2 < n.size() ? n[i + 2] : p2 + (p2 - p1);
        const float u2 = u * u;
        const float u3 = u2 * u;
        // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet at their
        // nodes.
        return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
               0.5f;
    }

    Vector3 PointAt(float distance, float t) const {
        // Checked first so that the end is exact, whatever the rounding of the summed distances.
        if (t >= 1.0f) return last_;
        // Covers a path without points and one whose nodes all coincide; both stay at the start.
        if (samples_.size() < 2 || length_ <= 0.0f) return samples_.front();
        // Finds the first sample strictly beyond the distance. The table starts at 0 and the
        // distance is not negative, so `hi` is at least 1 and `lo` is a valid index.
        const auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), distance);
        if (it == sampleDistance_.end()) return samples_.back();
        const std::size_t hi = static_cast<std::size_t>(it - sampleDistance_.begin());
        const std::size_t lo = hi - 1;
        const float span = sampleDistance_[hi] - sampleDistance_[lo];
        // Continuing with distances 0, 3, 7 and distance 3.5: the fraction is 0.5 / 4 = 0.125,
        // which gives (3, 0.5, 0).
        const float f = span > 0.0f ? (distance - sampleDistance_[lo]) / span : 0.0f;
        return Lerp(samples_[lo], samples_[hi], f);
    }

    Transform* t_;
    Space space_;
    std::vector<Vector3> points_;
    PathType type_;
    int resolution_;
    std::vector<Vector3> samples_;
    std::vector<float> sampleDistance_;
    std::vector<float> nodeDistance_;  ///< Path distance of each node (start = node 0).
    Vector3 first_;
    Vector3 last_;
    float length_ = 0;
};

// Swings the local rotation about its start with a fading sine. It has no end value, so there is
// only a start to record.
class PunchRotationDriver final : public TweenDriver {
public:
    // The swing count is fixed here from swings per second and seconds: a vibrato of 10 over 0.5 s
    // makes 5. The floor of two keeps short punches swinging to both sides.
    PunchRotationDriver(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity)
        : t_(t),
          punch_(punch),
          swings_(
              std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0) * std::max(duration, 0.0f))))),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

    void Begin() override { start_ = t_->localRotation(); }

    // Increments are ignored because a punch has no net change that a later loop could add.
    void Apply(float t, double /*increments*/) override {
        // Written as a negated range so that a NaN progress also restores the start, as does any
        // value at or past an end.
        if (!(t > 0.0f && t < 1.0f)) {
            t_->setLocalRotation(start_);
            return;
        }
        // `swings` half waves, fading linearly to nothing: the offset is exactly 0 at both
        // ends, so the punch returns to its start. Swings to the far side are scaled by
        // the elasticity.
        float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings_) * t);
        if (wave < 0.0f) wave *= elasticity_;
        // With 5 swings, t = 0.1 is the first peak: sine 1, amount 0.9. At t = 0.3 the sine is −1,
        // and an elasticity of 0.5 gives −0.5 · 0.7 = −0.35.
        const float amount = (1.0f - t) * wave;
        t_->setLocalRotation(start_ * punch_.At(amount));
    }

private:
    Transform* t_;
    EulerTurn punch_;
    int swings_;
    float elasticity_;
    Quaternion start_;
};

// ---------------------------------------------------------------- creation helpers

TweenManager& Manager() {
    // Used only on the creating side; it makes the manager if the world has none yet.
    return TweenManager::Of(World::Current());
}

Tween Make(std::unique_ptr<TweenDriver> driver, float duration, const Object* subject) {
    return Manager().Create(std::move(driver), duration, subject);
}

// Returns true when the caller must give up. Callers then return an empty handle, on which chained
// settings have no effect.
bool Missing(const Transform* t, const char* what) {
    if (t) return false;
    Log::Warning(std::string("Tween ") + what + " without a transform; nothing is tweened");
    return true;
}

// The accessors may capture a null `t`, because they are not run before the check below. Passing
// `t` as the subject ties the tween to the transform they dereference.
template <class T>
Tween MakeValue(Transform* t, const char* what, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
    if (Missing(t, what)) return Tween();
    return Make(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end), duration, t);
}

Tween MoveAxis(Transform* t, Space space, int axis, float value, float duration, const char* what) {
    auto get = [t, space, axis] {
        const Vector3 p = GetPosition(*t, space);
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    // Reads the position afresh for every write and replaces one component, so a MoveX and a MoveY
    // can run on the same transform without undoing each other. An axis other than 0 or 1 means z.
    auto set = [t, space, axis](float v) {
        Vector3 p = GetPosition(*t, space);
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        SetPosition(*t, space, p);
    };
    return MakeValue<float>(t, what, get, set, value, duration);
}

Tween ScaleAxis(Transform* t, int axis, float value, float duration, const char* what) {
    auto get = [t, axis] {
        const Vector3 s = t->localScale();
        return axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    };
    // Re-reads the scale for the same reason as in MoveAxis.
    auto set = [t, axis](float v) {
        Vector3 s = t->localScale();
        (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
        t->setLocalScale(s);
    };
    return MakeValue<float>(t, what, get, set, value, duration);
}

Tween RotateTo(Transform* t, Space space, RotateMode mode, Quaternion q, Vector3 euler, float duration,
               const char* what) {
    if (Missing(t, what)) return Tween();
    return Make(std::make_unique<RotationDriver>(t, space, mode, q, euler), duration, t);
}

// There is no subject, so whatever the functions capture must outlive the tween unless the caller
// sets a target object. Empty functions are refused here because calling one would throw in the
// middle of an update.
template <class T>
Tween MakeFree(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tween To without a getter or setter; nothing is tweened");
        return Tween();
    }
    return Make(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration,
                nullptr);
}

}  // namespace

namespace Tweens {

Tween Move(Transform* t, Vector3 position, float duration) {
    return MakeValue<Vector3>(
        t, "Move", [t] { return t->position(); }, [t](Vector3 p) { t->setPosition(p); }, position, duration);
}

Tween LocalMove(Transform* t, Vector3 position, float duration) {
    return MakeValue<Vector3>(
        t, "LocalMove", [t] { return t->localPosition(); }, [t](Vector3 p) { t->setLocalPosition(p); },
        position, duration);
}

Tween MoveX(Transform* t, float x, float duration) {
    return MoveAxis(t, Space::World, 0, x, duration, "MoveX");
}
Tween MoveY(Transform* t, float y, float duration) {
    return MoveAxis(t, Space::World, 1, y, duration, "MoveY");
}
Tween MoveZ(Transform* t, float z, float duration) {
    return MoveAxis(t, Space::World, 2, z, duration, "MoveZ");
}
Tween LocalMoveX(Transform* t, float x, float duration) {
    return MoveAxis(t, Space::Local, 0, x, duration, "LocalMoveX");
}
Tween LocalMoveY(Transform* t, float y, float duration) {
    return MoveAxis(t, Space::Local, 1, y, duration, "LocalMoveY");
}
Tween LocalMoveZ(Transform* t, float z, float duration) {
    return MoveAxis(t, Space::Local, 2, z, duration, "LocalMoveZ");
}

Tween Jump(Transform* t, Vector3 position, float jumpPower, int jumps, float duration) {
    if (Missing(t, "Jump")) return Tween();
    return Make(std::make_unique<JumpDriver>(t, Space::World, position, jumpPower, jumps), duration, t);
}

Tween LocalJump(Transform* t, Vector3 position, float jumpPower, int jumps, float duration) {
    if (Missing(t, "LocalJump")) return Tween();
    return Make(std::make_unique<JumpDriver>(t, Space::Local, position, jumpPower, jumps), duration, t);
}

// The points exclude the start, which the driver puts in front when it begins.
Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathType type, int resolution) {
    if (Missing(t, "Path")) return Tween();
    return Make(std::make_unique<PathDriver>(t, Space::World, std::move(points), type, resolution), duration,
                t);
}

Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type, int resolution) {
    if (Missing(t, "LocalPath")) return Tween();
    return Make(std::make_unique<PathDriver>(t, Space::Local, std::move(points), type, resolution), duration,
                t);
}

// The Euler angles only fill the shared parameter; Shortest mode works from the quaternion.
Tween Rotate(Transform* t, Quaternion rotation, float duration) {
    return RotateTo(t, Space::World, RotateMode::Shortest, rotation, rotation.EulerAngles(), duration,
                    "Rotate");
}

// Passes the angles in both forms so that any mode can use them. From zero, 270° about y turns
// −90° in Shortest mode and the full 270° in Euler mode.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTo(t, Space::World, mode, Quaternion::Euler(euler), euler, duration, "Rotate");
}

Tween LocalRotate(Transform* t, Quaternion rotation, float duration) {
    return RotateTo(t, Space::Local, RotateMode::Shortest, rotation, rotation.EulerAngles(), duration,
                    "LocalRotate");
}

Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTo(t, Space::Local, mode, Quaternion::Euler(euler), euler, duration, "LocalRotate");
}

Tween Scale(Transform* t, Vector3 scale, float duration) {
    return MakeValue<Vector3>(
        t, "Scale", [t] { return t->localScale(); }, [t](Vector3 s) { t->setLocalScale(s); }, scale,
        duration);
}

Tween Scale(Transform* t, float scale, float duration) {
    return Scale(t, Vector3{scale, scale, scale}, duration);
}
Tween ScaleX(Transform* t, float x, float duration) {
    return ScaleAxis(t, 0, x, duration, "ScaleX");
}
Tween ScaleY(Transform* t, float y, float duration) {
    return ScaleAxis(t, 1, y, duration, "ScaleY");
}
Tween ScaleZ(Transform* t, float z, float duration) {
    return ScaleAxis(t, 2, z, duration, "ScaleZ");
}

Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(t, "PunchRotation")) return Tween();
    // The duration is needed twice: by the driver to count its swings and by the manager to play
    // them.
    Tween tween =
        Make(std::make_unique<PunchRotationDriver>(t, punch, duration, vibrato, elasticity), duration, t);
    // Replaces the manager's default ease, which would crowd the evenly spaced swings together. A
    // caller can still chain another.
    tween.SetEase(Ease::Linear);
    return tween;
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeFree<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return MakeFree<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeFree<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeFree<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    // Has to be checked here: the lambdas below are never empty themselves, so the check in
    // MakeFree would let them through.
    if (!getter || !setter) {
        Log::Warning("Tween Fade without a getter or setter; nothing is tweened");
        return Tween();
    }
    auto get = [getter] { return getter().a; };
    // Fetches the colour at each write, so changes made to red, green or blue during the fade are
    // kept.
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return MakeFree<float>(get, set, alpha, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Nothing outside holds the value: the getter only supplies the start.
    auto set = [onValue = std::move(onValue)](float v) {
        // An empty callback is allowed; the tween then just runs for its duration.
        if (onValue) onValue(v);
    };
    return MakeFree<float>([from] { return from; }, std::move(set), to, duration);
}

Tween DelayedCall(float delay, std::function<void()> callback) {
    // No driver and no length: the wait lies entirely in the delay, and the callback runs as the
    // completion.
    Tween tween = Make(nullptr, 0.0f, nullptr);
    tween.SetDelay(delay).OnComplete(std::move(callback));
    return tween;
}

Sequence CreateSequence() {
    return Manager().CreateSequence();
}

namespace {
// Null without a current world or when that world has no manager yet, so asking about or killing
// tweens never creates one.
TweenManager* CurrentManager() {
    World* w = World::CurrentOrNull();
    return w ? TweenManager::Find(*w) : nullptr;
}
}  // namespace

// The 0 covers a missing manager as well as an id that matches nothing; callers can't tell them
// apart.
int Kill(int id, bool complete) {
    TweenManager* m = CurrentManager();
    return m ? m->Kill(id, complete) : 0;
}
int Complete(int id) {
    return Kill(id, true);
}
int KillTarget(const void* target, bool complete) {
    TweenManager* m = CurrentManager();
    return m ? m->KillTarget(target, complete) : 0;
}
int CompleteTarget(const void* target) {
    return KillTarget(target, true);
}
int KillAll(bool complete) {
    TweenManager* m = CurrentManager();
    return m ? m->KillAll(complete) : 0;
}
bool IsTweening(int id) {
    const TweenManager* m = CurrentManager();
    return m && m->IsTweening(id);
}
bool IsTweeningTarget(const void* target) {
    const TweenManager* m = CurrentManager();
    return m && m->IsTweeningTarget(target);
}

}  // namespace Tweens
}  // namespace Engine
