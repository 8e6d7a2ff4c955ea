#include "level/hotel/StackSway.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Halcyra::Level {

void StackSway::Start() {
    if (const Engine::Transform* parent = transform()->parent()) last_ = parent->position();
}

void StackSway::LateUpdate() {
    const Engine::Transform* parent = transform()->parent();
    const float dt = Engine::Time::deltaTime();
    if (!parent || dt <= 0) return;
    const Engine::Vector3 now = parent->position();
    // The walk in the stack's own frame: forward is away from the porter's back.
    const Engine::Vector3 local = parent->InverseTransformDirection((now - last_) / dt);
    last_ = now;
    const auto lean = [this](float speed) {
        return std::clamp(speed * degreesPerSpeed, -maxDegrees, maxDegrees);
    };
    // It trails: walking on tips the top back against the walk, sidesteps tip it sideways.
    const float k = 1.0f - std::exp(-response * dt);
    pitch_ += (lean(-local.z) - pitch_) * k;
    roll_ += (lean(local.x) - roll_) * k;
    transform()->setLocalRotation(Engine::Quaternion::Euler(pitch_, 0, roll_));
}

}  // namespace Halcyra::Level
