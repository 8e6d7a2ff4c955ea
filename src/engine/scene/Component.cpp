/*
 * Keeps a component's own state in step with the world: enabling, starting and stopping routines
 * all pass through World, while the component holds the flags and the shared routine states. A
 * routine state can outlive its component, so the destructor cuts the link between them.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      wantsUpdate_(other.wantsUpdate_),
      wantsLateUpdate_(other.wantsLateUpdate_),
      cloner_(other.cloner_) {}

Component::~Component() {
    for (auto& r : routines_) {
        // A running routine is not suspended, so its frames cannot be destroyed here; it is only
        // marked finished and left without an owner.
        if (!r->finished && !r->running) r->DestroyFrames();
        r->finished = true;
        r->owner = nullptr;
    }
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so isActiveAndEnabled() already gives the new answer during
    // that call.
    enabled_ = enabled;
    if (World* w = World::CurrentOrNull()) w->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" +
                       (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive!",
                   this);
        return {};
    }
    return World::Current().StartRoutineFor(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.state() && handle.state()->owner == this) World::Current().StopRoutine(handle.state());
}

void Component::StopAllRoutines() {
    // Moved out first, so changes to routines_ while routines stop cannot disturb this loop.
    auto list = std::move(routines_);
    routines_.clear();
    if (World* w = World::CurrentOrNull())
        for (auto& r : list) w->StopRoutine(r);
}

}  // namespace Engine
