/*
 * Moves its own object, and the Camera on it, to the pose of the virtual camera that currently
 * ranks highest. LateUpdate chooses that camera anew each time; when the choice changes, it stores
 * the present pose as the start of a blend and then eases towards the new camera. Start takes the
 * first camera directly, so the first view has no blend.
 */
#include "engine/camera/CameraBrain.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// "*" also matches a missing camera; a name never does.
bool Matches(const std::string& pattern, const VirtualCamera* cam) {
    if (pattern == "*") return true;
    return cam && cam->gameObject() && cam->gameObject()->name() == pattern;
}

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    // Only awakened, enabled cameras are listed, and a world's teardown disables its own.
    for (VirtualCamera* v : VirtualCamera::Enabled()) {
        if (!v->isActiveAndEnabled()) continue;
        // On equal priority the larger activation stamp wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

float CameraBrain::BlendDuration(const VirtualCamera* from, const VirtualCamera* to) const {
    // The first matching entry decides, so a pair of "*" patterns hides the entries after it.
    for (const CustomBlend& b : settings.customBlends)
        if (Matches(b.from, from) && Matches(b.to, to)) return b.duration;
    return settings.defaultBlend;
}

void CameraBrain::SetFirstCustomBlendDuration(float seconds) {
    if (settings.customBlends.empty()) settings.customBlends.push_back(CustomBlend{});
    // A duration of 0 makes LateUpdate cut straight to the new camera.
    settings.customBlends.front().duration = seconds < 0 ? 0 : seconds;
}

void CameraBrain::Apply(Vector3 position, Quaternion rotation, float fov) {
    transform()->SetPositionAndRotation(position, rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->settings.fieldOfView = fov;
}

void CameraBrain::Start() {
    // The first live camera is taken without a blend: there is nothing to blend from.
    if (VirtualCamera* v = ChooseLive()) {
        live_ = v;
        // The pose must be updated before it is read.
        v->UpdatePose();
        Apply(v->transform()->position(), v->transform()->rotation(), v->fieldOfView);
    }
}

void CameraBrain::LateUpdate() {
    VirtualCamera* next = ChooseLive();
    VirtualCamera* current = live_.get();
    if (next != current) {
        const Camera* cam = GetComponent<Camera>();
        // Starts from the pose shown now, not from the old camera's, so a blend interrupted
        // halfway continues without a jump.
        fromPosition_ = transform()->position();
        fromRotation_ = transform()->rotation();
        fromFov_ = cam ? cam->settings.fieldOfView : 60.0f;
        blendDuration_ = current ? BlendDuration(current, next) : 0.0f;  // nothing to blend from: cut
        blendElapsed_ = 0.0f;
        live_ = next;
    }
    // With no camera to follow, the last pose stays in place.
    if (!next) return;
    // The target is updated during a blend as well, so the blend ends on a moving camera's current
    // pose.
    next->UpdatePose();
    const Vector3 p = next->transform()->position();
    const Quaternion r = next->transform()->rotation();
    if (blendDuration_ > 0 && blendElapsed_ < blendDuration_) {
        // Unscaled time lets a blend go on while the game's time scale is 0.
        blendElapsed_ += settings.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The cap stops the last frame from overshooting. At 0.5 s of a 2 s blend t is 0.156, so a
        // field of view going from 60 to 40 stands at about 56.9.
        const float t = SmoothStep(std::fmin(blendElapsed_ / blendDuration_, 1.0f));
        Apply(Vector3::Lerp(fromPosition_, p, t), Quaternion::Slerp(fromRotation_, r, t),
              fromFov_ + (next->fieldOfView - fromFov_) * t);
    } else {
        Apply(p, r, next->fieldOfView);
    }
}

}  // namespace Engine
