#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/detail/TweenStore.h"

namespace Engine {
namespace {
struct Registration {
    const World* world;
    TweenManager* manager;
};

// Few worlds exist at a time (one in the game, one per test), so a list is enough.
std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}
}  // namespace

TweenManager& TweenManager::Of(World& world) {
    if (TweenManager* existing = Find(world)) return *existing;
    auto manager = std::make_shared<TweenManager>(ConstructionKey{}, world);
    TweenManager& result = *manager;
    Registry().push_back({&world, manager.get()});
    // The world owns its systems and destroys them with itself, so the step function is
    // the manager's owner: the manager lives exactly as long as the world.
    World* w = &world;
    world.AddSystem(FramePhase::Tweens, [manager = std::move(manager), w] {
        manager->Update(w->deltaTime(), w->unscaledDeltaTime());
    });
    return result;
}

TweenManager* TweenManager::Find(const World& world) {
    for (const Registration& r : Registry())
        if (r.world == &world) return r.manager;
    return nullptr;
}

TweenManager::TweenManager(ConstructionKey, World& world)
    : world_(world), store_(std::make_unique<Detail::TweenStore>()) {}

TweenManager::~TweenManager() {
    std::erase_if(Registry(), [this](const Registration& r) { return r.manager == this; });
}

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
    return Tween(store_->link(), slot, store_->At(slot).generation);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = store_->CreateSequence();
    return Sequence(store_->link(), slot, store_->At(slot).generation);
}

}  // namespace Engine
