#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

/// How a rotation tween reads its end value.
enum class RotateMode {
    Shortest,  ///< Turns to the rotation of these angles the short way (quaternion slerp).
    Euler,  ///< Interpolates each Euler angle from its current value ([0, 360)) to the given one, so 360 is a
            ///< full turn.
    AddLocal,  ///< Adds a turn of these angles about the object's own axes to where it starts.
};

/// Shape of a path through its points.
enum class PathType {
    Linear,      ///< Straight segments.
    CatmullRom,  ///< A smooth curve through every point.
};

/// Shortcut functions that start tweens in the current world's TweenManager.
///
/// Every shortcut returns the new tween's handle for chaining; its ease is the manager's
/// default (OutQuad) unless a function says otherwise. Durations are seconds [>= 0].
/// Transform shortcuts target the transform (KillTarget(transform) finds them) and stop
/// without a call when it is freed; a null transform logs a warning and gives an invalid
/// handle. Getter/setter tweens have no target: chain SetTarget(owner) so that they stop
/// with the object they write to.
namespace Tweens {

// ---- transforms
Tween Move(Transform* transform, Vector3 position, float duration);       ///< World position.
Tween LocalMove(Transform* transform, Vector3 position, float duration);  ///< Position in the parent's space.
/// One axis only; the other axes stay free for other tweens.
Tween MoveX(Transform* transform, float x, float duration);
Tween MoveY(Transform* transform, float y, float duration);
Tween MoveZ(Transform* transform, float z, float duration);
Tween LocalMoveX(Transform* transform, float x, float duration);
Tween LocalMoveY(Transform* transform, float y, float duration);
Tween LocalMoveZ(Transform* transform, float z, float duration);

/// Moves to `position` on `jumps` arcs, each rising `jumpPower` units above the straight
/// line from start to end (world up / the parent's up). `jumps` [>= 1].
Tween Jump(Transform* transform, Vector3 position, float jumpPower, int jumps, float duration);
Tween LocalJump(Transform* transform, Vector3 position, float jumpPower, int jumps, float duration);

/// Moves from where the transform is through `points` in order, at constant speed along
/// the path (the ease shapes progress along its length). `resolution`: samples per
/// segment measuring a curved path's length [>= 1]; straight paths are exact. Waypoint
/// callbacks: Tween::OnWaypoint.
Tween Path(Transform* transform, std::vector<Vector3> points, float duration,
           PathType type = PathType::Linear, int resolution = 10);
Tween LocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                PathType type = PathType::Linear, int resolution = 10);

Tween Rotate(Transform* transform, Quaternion rotation, float duration);  ///< World rotation, the short way.
/// World rotation from Euler angles (degrees) read per `mode`.
Tween Rotate(Transform* transform, Vector3 eulerAngles, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform* transform, Quaternion rotation, float duration);
Tween LocalRotate(Transform* transform, Vector3 eulerAngles, float duration,
                  RotateMode mode = RotateMode::Shortest);

Tween Scale(Transform* transform, Vector3 scale, float duration);  ///< Local scale.
Tween Scale(Transform* transform, float scale, float duration);    ///< Uniform local scale.
Tween ScaleX(Transform* transform, float x, float duration);
Tween ScaleY(Transform* transform, float y, float duration);
Tween ScaleZ(Transform* transform, float z, float duration);

/// Shakes the local rotation by up to `punch` (Euler degrees, about the object's own axes)
/// and settles back on exactly the start rotation. `vibrato`: swings per second (a swing
/// is one excursion to a side and back to the start), at least two swings in all [>= 0];
/// `elasticity`: share of each swing that goes past the start to the other side, 0 = only
/// towards `punch`, 1 = as far the other way [0, 1]. Linear ease (the swing shape is
/// built in).
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// ---- values through a getter and a setter (UI fill amounts, anchored positions, sizes …)
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
/// Only the alpha of a colour; the other channels stay free.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
/// A free-standing value from `from` to `to`, reported to `onValue` every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
/// Calls `callback` after `delay` seconds (game time; chain SetUpdate(true) for real time).
Tween DelayedCall(float delay, std::function<void()> callback);

Sequence CreateSequence();

// ---- control of the current world's tweens (see TweenManager; 0 / false without a world)
int Kill(int id, bool complete = false);
int Complete(int id);
int KillTarget(const void* target, bool complete = false);
int CompleteTarget(const void* target);
int KillAll(bool complete = false);
bool IsTweening(int id);
bool IsTweeningTarget(const void* target);

}  // namespace Tweens
}  // namespace Engine
