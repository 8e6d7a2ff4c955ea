#include "level/hotel/FollowPorter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Halcyra::Level {

Engine::Vector3 FollowPorter::Clamped(Engine::Vector3 porter) const {
    return {std::clamp(porter.x, minX, maxX), porter.y, std::clamp(porter.z, minZ, maxZ)};
}

void FollowPorter::Start() {
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* porter = world.FindWithTag("Player");
    if (!porter) porter = world.Find("Player");
    if (!porter) return;
    porter_ = porter->transform();
    transform()->setPosition(Clamped(porter_->position()));
    lastY_ = porter_->position().y;
}

void FollowPorter::LateUpdate() {
    if (!porter_) return;
    const Engine::Vector3 goal = Clamped(porter_->position());
    // A change of storey (stairs' top, a ride) is a jump of a storey's height: the view cuts
    // with it instead of gliding through the slabs.
    const bool jumped = std::fabs(goal.y - lastY_) > 2.0f;
    lastY_ = goal.y;
    const float dt = Engine::Time::deltaTime();
    if (damping <= 0.0f || jumped || dt <= 0.0f) {
        transform()->setPosition(goal);
        return;
    }
    // Exponential approach, independent of the frame step: after `damping` seconds 95 % of
    // the gap is closed (e^-3 ≈ 0.05).
    const float keep = std::exp(-3.0f * dt / damping);
    const Engine::Vector3 at = transform()->position();
    transform()->setPosition(goal + (at - goal) * keep);
}

}  // namespace Halcyra::Level
