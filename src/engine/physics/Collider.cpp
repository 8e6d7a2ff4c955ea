#include "engine/physics/Collider.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

WorldPose WorldPose::Of(const Transform& t) {
    // Collect the chain leaf to root, then compose root to leaf exactly as Transform does
    // (each level's per-axis scale applies in that level's frame, so nothing skews).
    constexpr std::size_t kInline = 32;
    std::array<const Transform*, kInline> inlineChain;  // not zeroed: only [0, depth) is read
    std::vector<const Transform*> deepChain;
    std::size_t depth = 0;
    for (const GameObject* g = t.gameObject(); g; g = g->parent()) {
        const Transform* level = g->transform();
        if (depth < kInline) {
            inlineChain[depth] = level;
        } else {
            if (deepChain.empty()) deepChain.assign(inlineChain.begin(), inlineChain.end());
            deepChain.push_back(level);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain.data() : deepChain.data();
    WorldPose pose;
    for (std::size_t i = depth; i-- > 0;) {
        const Transform& level = *chain[i];
        if (i + 1 == depth) {
            pose.position = level.localPosition();
            pose.rotation = level.localRotation();
            pose.scale = level.localScale();
        } else {
            pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, level.localPosition());
            pose.rotation = pose.rotation * level.localRotation();
            pose.scale = Vector3::Scale(pose.scale, level.localScale());
        }
    }
    return pose;
}

Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
    // Reached without OnDestroy only for a component that never woke, or after the world's
    // step (which owns the physics world) is gone: leave silently.
    if (proxy_ >= 0)
        if (auto physics = physics_.lock()) physics->RemoveNow(proxy_, false);
}

void Collider::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeSettingsChanged();
}

void Collider::setCenter(Vector3 c) {
    center_ = c;
    ShapeSettingsChanged();
}

void Collider::ShapeSettingsChanged() {
    if (proxy_ >= 0)
        if (auto physics = physics_.lock()) physics->RefreshNow(proxy_);
}

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Rigidbody>(true) : nullptr;
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

WorldShape Collider::worldShape() const {
    return ComputeShape(WorldPose::Of(*transform()));
}

void Collider::OnEnable() {
    auto physics = physics_.lock();
    if (physics && proxy_ >= 0) {
        physics->Reactivate(proxy_);
    } else {
        PhysicsWorld::Of(World::Current()).Register(*this);
    }
    OnColliderEnable();
}

void Collider::OnDisable() {
    if (proxy_ >= 0)
        if (auto physics = physics_.lock()) physics->MarkPendingRemoval(proxy_);
    OnColliderDisable();
}

void Collider::OnDestroy() {
    if (proxy_ < 0) return;
    auto physics = physics_.lock();
    if (!physics) return;
    // Destroyed objects are marked pending and unloading scenes are no longer live; being
    // torn down with neither means the whole world is ending, and then no game code may
    // hear of it. Otherwise the survivors of each open contact hear the exit now, while
    // this collider still exists to be named in it.
    const bool worldEnding = !IsDestroyPending() && gameObject()->isLive();
    physics->RemoveNow(proxy_, !worldEnding);
}

float Collider::CheckedNonNegative(float value, const char* what) const {
    if (value >= 0.0f && std::isfinite(value)) return value;
    const float used = std::isfinite(value) ? -value : 0.0f;
    Log::Warning(std::string(what) + " must be finite and >= 0; using " + std::to_string(used), this);
    return used;
}

}  // namespace Engine
