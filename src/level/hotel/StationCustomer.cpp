/*
 * Animates a figure from its station's state: each late update eases busy_ towards 1 while the
 * station processes and towards 0 otherwise, then writes sine-driven rotations to the body and the
 * arm. The first update also notes their built poses.
 */
#include "level/hotel/StationCustomer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/staff/ProcessStation.h"

namespace Halcyra::Level {

void StationCustomer::LateUpdate() {
    if (!rested_) {
        if (Engine::Transform* b = body.get()) {
            bodyRest_ = b->localRotation();
            b->setLocalRotation(Engine::Quaternion{});
            b->setLocalRotation(bodyRest_);
        }
        if (const Engine::Transform* a = arm.get()) armRest_ = a->localRotation();
        rested_ = true;
    }
    const GamePlay::ProcessStation* s = station.get();
    const float dt = Engine::Time::deltaTime();
    const float target = s && s->isProcessing ? 1.0f : 0.0f;
    // Changes by at most 3 per second, so a full fade takes a third of a second; at dt 0.02 one
    // step is 0.06.
    busy_ += std::clamp(target - busy_, -dt * 3.0f, dt * 3.0f);
    if (busy_ <= 0.0f && target == 0.0f) return;
    phase_ = std::fmod(phase_ + dt * cyclesPerSecond, 1.0f);
    const float wave = std::sin(phase_ * 6.2831853f) * busy_;
    if (Engine::Transform* b = body.get())
        b->setLocalRotation(Engine::Quaternion::Euler(wave * rockDegrees, 0, 0));
    if (Engine::Transform* a = arm.get())
        a->setLocalRotation(Engine::Quaternion::Euler(-armDegrees * (0.5f + 0.5f * wave), 0, 0));
}

}  // namespace Halcyra::Level
