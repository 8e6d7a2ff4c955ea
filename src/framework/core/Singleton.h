#pragma once

#include <mutex>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace Zember::Ostrin {

/// Base of a scene component of which one active instance exists per scene. `Instance()`
/// finds it on first use and caches it; after the component is freed (with its scene)
/// the next call searches again. It never creates one: a scene that uses a manager holds
/// exactly one.
template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        std::lock_guard lock(lock_);
        if (!instance_) {
            if (Engine::World* world = Engine::World::CurrentOrNull())
                instance_ = world->FindFirstObjectByType<T>(false);
        }
        return instance_.get();
    }

private:
    static inline std::mutex lock_;
    static inline Engine::Handle<T> instance_;
};

}  // namespace Zember::Ostrin
