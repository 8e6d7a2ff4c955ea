/*
 * Creates inactive copies of templates up front and hands them out by tag. Awake fills one queue
 * per tag through AddToPool, and the Spawn overloads take an object from SpawnFromPool and then
 * place it. Objects are never explicitly returned: each queue is a ring, so a spawned object goes
 * straight to the back and is reused when its turn comes.
 */
#include "framework/core/ObjectPooler.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Zember::Ostrin {

void ObjectPooler::Awake() {
    for (const Pool& pool : Pools) {
        if (const Engine::GameObject* tmpl = pool.Template.get())
            AddToPool(pool.Tag, *tmpl, pool.Size);
        else
            Engine::Log::Warning(gameObject()->name() + ": \"" + pool.Tag + "\" has no template! Skipped.",
                                 this);
    }
}

void ObjectPooler::AddToPool(const std::string& poolTag, const Engine::GameObject& poolTemplate, int count) {
    // The first pool with a tag wins; a repeated tag adds no copies, even if its template differs.
    if (PoolDictionary.count(poolTag) > 0) {
        Engine::Log::Warning(gameObject()->name() + ": \"" + poolTag + "\" Tag has already exists! Skipped.",
                             this);
        return;
    }
    // This creates the entry even when count is 0, so such a tag is known but has nothing to
    // spawn.
    auto& queue = PoolDictionary[poolTag];
    Engine::World& world = Engine::World::Current();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = world.Instantiate(poolTemplate, transform());
        copy->SetActive(false);
        // The queue holds handles rather than raw pointers, so an object destroyed elsewhere can
        // be recognised when its turn comes.
        queue.emplace_back(copy);
    }
}

Engine::GameObject* ObjectPooler::SpawnFromPool(const std::string& poolTag) {
    auto it = PoolDictionary.find(poolTag);
    // An unknown tag returns null without a warning, unlike a known tag whose queue has run empty.
    if (it == PoolDictionary.end()) return nullptr;
    auto& queue = it->second;
    // A user may have destroyed a pooled object (for example with the children of a stack);
    // such an entry reads as empty and would otherwise be handed out as nothing.
    while (!queue.empty()) {
        Engine::Handle<Engine::GameObject> front = queue.front();
        queue.pop_front();
        Engine::GameObject* go = front.get();
        // The entry has already been popped, so skipping it here removes it from the ring for
        // good.
        if (!go || go->IsDestroyPending()) continue;
        go->SetActive(true);
        // With three copies the fourth spawn returns the first one again, even if it is still in
        // use; callers must expect an object to be taken back this way.
        queue.push_back(front);
        return go;
    }
    Engine::Log::Warning(gameObject()->name() + ": \"" + poolTag + "\" every pooled object was destroyed",
                         this);
    return nullptr;
}

Engine::GameObject* ObjectPooler::Spawn(const std::string& poolTag, Engine::Vector3 position) {
    Engine::GameObject* go = SpawnFromPool(poolTag);
    // The object is already active at this point and keeps its present parent, as this overload
    // sets only the position.
    if (go) go->transform()->setPosition(position);
    return go;
}

Engine::GameObject* ObjectPooler::Spawn(const std::string& poolTag, Engine::Vector3 position,
                                        Engine::Quaternion rotation) {
    Engine::GameObject* go = SpawnFromPool(poolTag);
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

Engine::GameObject* ObjectPooler::Spawn(const std::string& poolTag, Engine::Transform* parent) {
    Engine::GameObject* go = SpawnFromPool(poolTag);
    if (!go) return nullptr;
    Engine::Transform* t = go->transform();
    // Parenting comes first so that the zero local position is relative to the new parent.
    t->SetParent(parent, false);
    t->setLocalPosition(Engine::Vector3::Zero());
    // With a null parent the object keeps the forward direction it had from its last use.
    if (parent) t->setForward(parent->forward());
    return go;
}

Engine::GameObject* ObjectPooler::Spawn(const std::string& poolTag, Engine::Vector3 position,
                                        Engine::Transform* parent) {
    Engine::GameObject* go = SpawnFromPool(poolTag);
    if (!go) return nullptr;
    Engine::Transform* t = go->transform();
    t->setPosition(position);
    if (parent) t->setForward(parent->forward());
    // Parenting comes last here, after the position and direction are set, the reverse of the
    // overload without a position.
    t->SetParent(parent, true);
    return go;
}

Engine::GameObject* ObjectPooler::Spawn(const std::string& poolTag, Engine::Vector3 position,
                                        Engine::Quaternion rotation, Engine::Transform* parent) {
    Engine::GameObject* go = SpawnFromPool(poolTag);
    if (!go) return nullptr;
    Engine::Transform* t = go->transform();
    // The given rotation decides the direction here, so the parent's forward is not copied.
    t->SetPositionAndRotation(position, rotation);
    t->SetParent(parent, true);
    return go;
}

}  // namespace Zember::Ostrin
