/*
 * Joins a world to its tween store: the manager is installed as one of the world's systems and
 * forwards playback, kill and query calls to the store it owns. Creation puts a record in the
 * store first and then returns a handle made of link, slot and generation.
 */
#include "engine/tween/TweenManager.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/tween/detail/TweenStore.h"

namespace Engine {

TweenManager& TweenManager::CreateIn(World& world) {
    auto manager = std::make_shared<TweenManager>(ConstructionKey{}, world);
    TweenManager* raw = manager.get();
    World* w = &world;
    // The raw pointer is taken before the move empties the shared one. The frame callback passes
    // scaled time first and real time second, and holds plain pointers, so it must not run after
    // the world or the manager is gone.
    return world.InstallSystem(std::move(manager),
                               [raw, w] { raw->Update(w->deltaTime(), w->unscaledDeltaTime()); });
}

TweenManager& TweenManager::Of(World& world) {
    return world.System<TweenManager>();
}

TweenManager* TweenManager::Find(const World& world) {
    return world.FindSystem<TweenManager>();
}

TweenManager::TweenManager(ConstructionKey, World& world)
    : world_(world), store_(std::make_unique<Detail::TweenStore>()) {}

// Defined here because unique_ptr needs the complete TweenStore type to delete it.
TweenManager::~TweenManager() = default;

int TweenManager::Kill(int id, bool complete) {
    return store_->KillById(id, complete);
}
int TweenManager::KillTarget(const void* target, bool complete) {
    return store_->KillByTarget(target, complete);
}
int TweenManager::KillAll(bool complete) {
    return store_->KillAll(complete);
}
bool TweenManager::IsTweening(int id) const {
    return store_->AnyById(id);
}
bool TweenManager::IsTweeningTarget(const void* target) const {
    return store_->AnyByTarget(target);
}
int TweenManager::RunningCount() const {
    return store_->RunningCount();
}
Ease TweenManager::defaultEase() const {
    return store_->defaultEase;
}
void TweenManager::setDefaultEase(Ease ease) {
    store_->defaultEase = ease;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    store_->Update(deltaTime, unscaledDeltaTime);
}

Tween TweenManager::Create(std::unique_ptr<Detail::TweenDriver> driver, float duration,
                           const Object* subject) {
    const std::uint32_t slot = store_->Create(std::move(driver), duration, subject);
    // The generation is read straight after creation, so the handle matches this use of the slot.
    return Tween(store_->link(), slot, store_->At(slot).generation);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = store_->CreateSequence();
    return Sequence(store_->link(), slot, store_->At(slot).generation);
}

}  // namespace Engine
