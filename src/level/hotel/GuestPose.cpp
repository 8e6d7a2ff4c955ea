/*
 * Animates a guest's model in code from its animator's parameters. Each late update picks a pose
 * from the triggers and speed, eases the sit, lie, carry and lean weights towards it, and blends
 * them into the model's and arms' transforms. Settled guests return early, and guests out of view
 * advance their weights without writing transforms.
 */
#include "level/hotel/GuestPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Halcyra::Level {
namespace {

constexpr int kSpeed = Engine::Animator::StringToHash("Speed");
constexpr int kHandsEmpty = Engine::Animator::StringToHash("HandsEmpty");
constexpr int kIdle = Engine::Animator::StringToHash("Idle");
constexpr int kSit = Engine::Animator::StringToHash("Sit");
constexpr int kLay = Engine::Animator::StringToHash("Lay");
constexpr int kSleeping = Engine::Animator::StringToHash("Sleeping");

// Stops exactly on the target, which the equality tests for a settled pose rely on: 0.9 with a
// step of 0.2 towards 1 gives 1, not 1.1.
float Towards(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void GuestPose::Awake() {
    animator_ = GetComponent<Engine::Animator>();
    armL_ = transform()->Find("Arm L");
    armR_ = transform()->Find("Arm R");
}

void GuestPose::LateUpdate() {
    Engine::Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled()) return;
    const float dt = Engine::Time::deltaTime();
    const float speed = a->GetFloat(kSpeed);
    if (a->ConsumeTrigger(kSit)) pose_ = Pose::Sitting;
    if (a->ConsumeTrigger(kLay) || a->ConsumeTrigger(kSleeping)) pose_ = Pose::Lying;
    // Tested last, so walking overrides a sit or lie trigger from the same frame.
    if (a->ConsumeTrigger(kIdle) || speed > 0.5f) pose_ = Pose::Standing;

    // Standing still in a settled pose: nothing moves, nothing to write.
    const bool empty = !a->HasParameter(kHandsEmpty) || a->GetBool(kHandsEmpty);
    const float sitTarget = pose_ == Pose::Sitting ? 1.0f : 0.0f,
                lieTarget = pose_ == Pose::Lying ? 1.0f : 0.0f;
    // A walk that ends gives a small squash, so the stop lands instead of freezing.
    if (stopSquash > 0.0f && lastSpeed_ > 0.5f && speed <= 0.1f) squash_ = squashTime;
    lastSpeed_ = speed;
    // The lean approaches its target exponentially and may never reach it, hence a threshold here
    // instead of equality.
    const bool settled = speed <= 0.0f && lean_ < 0.01f && squash_ <= 0.0f && sit_ == sitTarget &&
                         lie_ == lieTarget && carry_ == (empty ? 0.0f : 1.0f);
    const bool shown = Engine::Camera::MainShowsLayer(gameObject()->layer());
    if (settled && !(shown && unwritten_)) return;

    const float step = poseTime > 0 ? dt / poseTime : 1.0f;
    sit_ = Towards(sit_, sitTarget, step);
    lie_ = Towards(lie_, lieTarget, step);
    // Hands are empty until a guest is given something to carry.
    carry_ = Towards(carry_, empty ? 0.0f : 1.0f, dt / 0.2f);

    const float pace = std::clamp(speed / fullSpeed, 0.0f, 1.0f);
    // Wrapped at a full turn so the phase stays small. At speed 5 and dt 0.02 it advances 5 * 0.02
    // * 1.1 = 0.11 of a cycle.
    phase_ = std::fmod(phase_ + speed * dt * stepsPerUnit * 2.0f * std::numbers::pi_v<float>,
                       2.0f * std::numbers::pi_v<float>);
    const float bob = std::abs(std::sin(phase_)) * bobHeight * pace;
    lean_ += (std::clamp(speed * leanPerSpeed, 0.0f, maxLean) - lean_) * (1.0f - std::exp(-10.0f * dt));
    // Down and back up once over the squash time; the width grows by half the drop.
    const float squash =
        squash_ > 0.0f ? stopSquash * std::sin(std::numbers::pi_v<float> * squash_ / squashTime) : 0.0f;
    squash_ = std::max(0.0f, squash_ - dt);
    unwritten_ = !shown;
    if (!shown) return;

    transform()->setLocalPosition({0, bob - sitDrop * sit_ + 0.35f * lie_, 0});
    if (stopSquash > 0.0f) transform()->setLocalScale({1 + squash * 0.5f, 1 - squash, 1 + squash * 0.5f});
    // Sitting fades out the walking lean and tips the body back 12 degrees; lying turns it by 90.
    transform()->setLocalRotation(
        Engine::Quaternion::Euler(lean_ * (1 - sit_) - 12.0f * sit_ - 90.0f * lie_, 0, 0));
    const float swing = std::sin(phase_) * 28.0f * pace * (1 - carry_);
    // Carrying wins over sitting: a seated guest rests his arms at -45 degrees empty-handed, but
    // holds them at carryArmPitch with luggage.
    const float held = carryArmPitch * carry_ - 45.0f * sit_ * (1 - carry_);
    if (Engine::Transform* l = armL_.get())
        l->setLocalRotation(Engine::Quaternion::Euler(held + swing, 0, 0));
    if (Engine::Transform* r = armR_.get())
        r->setLocalRotation(Engine::Quaternion::Euler(held - swing, 0, 0));
}

}  // namespace Halcyra::Level
