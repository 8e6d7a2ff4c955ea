#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Zember::Ostrin {

/// Tagged pools of inactive copies of a template, kept under the pooler's object.
/// Objects are handed out round-robin: a spawn takes the front of the tag's queue,
/// activates it and puts it back at the end, so an object still in use is handed out
/// again once the queue has come round. Callers size their pools for that.
class ObjectPooler : public Singleton<ObjectPooler> {
public:
    /// One pool as a level designer sets it.
    struct Pool {
        std::string Tag;                              ///< Key of the pool; unique per pooler.
        Engine::Handle<Engine::GameObject> Template;  ///< Object copied into the pool.
        int Size = 0;                                 ///< Copies made at creation. [>= 0]
    };

    std::vector<Pool> Pools;  ///< Pools built when the pooler is created.
    /// Tag to its queue of pooled objects, front = next to hand out.
    std::unordered_map<std::string, std::deque<Engine::Handle<Engine::GameObject>>> PoolDictionary;

    /// Builds the designer-set pools.
    void Awake() override;

    /// Creates `count` inactive copies of `poolTemplate` under the pooler, registered
    /// under `poolTag`. An existing tag logs a warning and keeps the old pool untouched.
    void AddToPool(const std::string& poolTag, const Engine::GameObject& poolTemplate, int count);
    bool HasPool(const std::string& poolTag) const { return PoolDictionary.count(poolTag) > 0; }

    /// The next object of the pool, activated; empty for a tag without a pool. Pooled
    /// objects destroyed by their users since are dropped from the queue on the way.
    Engine::GameObject* SpawnFromPool(const std::string& poolTag);

    Engine::GameObject* Spawn(const std::string& poolTag, Engine::Vector3 position);
    Engine::GameObject* Spawn(const std::string& poolTag, Engine::Vector3 position,
                              Engine::Quaternion rotation);
    /// Under `parent` at local position 0, facing the parent's forward direction.
    Engine::GameObject* Spawn(const std::string& poolTag, Engine::Transform* parent);
    /// At the world `position`, facing the parent's forward direction, then under `parent`.
    Engine::GameObject* Spawn(const std::string& poolTag, Engine::Vector3 position,
                              Engine::Transform* parent);
    Engine::GameObject* Spawn(const std::string& poolTag, Engine::Vector3 position,
                              Engine::Quaternion rotation, Engine::Transform* parent);
};

}  // namespace Zember::Ostrin
