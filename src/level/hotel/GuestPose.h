#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Halcyra::Level {

/// A guest's body language from its animator's parameters: a bob and a forward lean that
/// grow with `Speed`, arms held out while carrying (`HandsEmpty` false), sitting down on
/// `Sit`, lying on `Lay` and `Sleeping`, standing up on `Idle` or when it walks off. It only
/// moves while the animator runs, so the storey culling freezes it with the animator.
/// Sits on the guest's "Model" (which it moves and tilts) beside its animator; it swings
/// the arm pivots "Arm L" and "Arm R". While the main camera does not show its layer the pose
/// keeps its course but writes nothing (each write tells the whole model); the first frame
/// back in view writes it.
class GuestPose : public Engine::Component {
public:
    float stepsPerUnit = 1.1f;  ///< Bob cycles per unit walked.
    float bobHeight = 0.08f;    ///< At full speed (units).
    float leanPerSpeed = 2.2f;  ///< Degrees of forward lean per unit/s.
    float maxLean = 14.0f;      ///< (degrees)
    float fullSpeed = 5.0f;     ///< Speed at which the bob is fullest (units/s).
    float sitDrop = 0.45f;      ///< How far the body sinks into a seat (units).
    float poseTime = 0.25f;     ///< Sitting down or standing up (s).
    /// Arm angle while carrying (degrees about x; negative reaches forward, positive behind).
    float carryArmPitch = -75.0f;
    float stopSquash = 0.0f;   ///< Squash when the walk stops (fraction of height). [0, 0.3]
    float squashTime = 0.22f;  ///< How long the squash lasts (s). [> 0]

    enum class Pose { Standing, Sitting, Lying };
    Pose pose() const { return pose_; }
    float walkPhase() const { return phase_; }

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Animator> animator_;
    Engine::Handle<Engine::Transform> armL_, armR_;
    Pose pose_ = Pose::Standing;
    float phase_ = 0.0f;
    float sit_ = 0.0f;    ///< 0 standing … 1 seated.
    float lie_ = 0.0f;    ///< 0 standing … 1 lying.
    float carry_ = 0.0f;  ///< 0 arms down … 1 held out.
    float lean_ = 0.0f;
    float squash_ = 0.0f;  ///< Time left of the stop squash (s).
    float lastSpeed_ = 0.0f;
    bool unwritten_ = false;  ///< The pose moved while out of view.
};

}  // namespace Halcyra::Level
