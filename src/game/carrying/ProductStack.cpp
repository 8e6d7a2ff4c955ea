/*
 * Runs a grid of product items, fed by two queues and by direct calls. Add and Consume only raise
 * counters; Update works them off through CreateOne and ConsumeOne, at most one item each per
 * frame. Push, Pop and PopOldest act at once. They all share the handle list, kept in placing
 * order, and currentObjCount, which is the next item's grid index, so the two must change
 * together.
 */
#include "game/carrying/ProductStack.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/SceneObjectExtension.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::Vector3;

}  // namespace

void ProductStack::Awake() {
    if (productData) {
        xOffset = productData->xOffset;
        yOffset = productData->yOffset * kRowSpacing;
        zOffset = productData->zOffset;
    }
    RefreshBubble();
}

Engine::Transform* ProductStack::StartPoint() const {
    if (Engine::Transform* t = stackStartPoint.get()) return t;
    return transform();
}

Vector3 ProductStack::GridPosition(int n, bool swapRowsAndColumns) const {
    // Both divisors are raised to at least 1, so neither division is by zero. With limits of 10 by
    // 10 and n = 123: layer 1, k = 23, so a = 2 rows up and b = 3 to the right; swapped, 3 up and
    // 2 to the right.
    const int perLayer = std::max(1, Limit());
    const int rowLength = std::max(1, stackLimitX);
    const int layer = n / perLayer, k = n % perLayer;
    int a = k / rowLength, b = k % rowLength;
    if (swapRowsAndColumns) std::swap(a, b);
    return {xOffset * static_cast<float>(b), yOffset * static_cast<float>(a),
            -zOffset * static_cast<float>(layer)};
}

void ProductStack::Add(int n) {
    if (n > 0) createCount += n;
}

void ProductStack::Consume(int n) {
    if (n > 0) consumeCount += n;
}

void ProductStack::Update() {
    const float dt = Engine::Time::deltaTime();
    createTimer += dt;
    consumeTimer += dt;
    // The timer restarts from 0 and drops the excess, so a 0.1 s frame with a 0.05 s interval
    // makes one item, not two. It also runs while the queue is empty, so after a pause the first
    // item comes at the next update.
    if (createCount > 0 && createTimer > createTime) {
        CreateOne();
        createTimer = 0;
        --createCount;
    }
    if (consumeCount > 0 && !IsEmpty() && consumeTimer > consumeTime) {
        ConsumeOne();
        consumeTimer = 0;
        --consumeCount;
    }
    // Consume(5) on a stack of two shrinks two items and drops the other three here, so they do
    // not eat items that arrive later.
    if (IsEmpty()) consumeCount = 0;
    RefreshBubble();
}

void ProductStack::RefreshBubble() {
    Engine::GameObject* b = bubble.get();
    if (!b) return;
    const int want = IsEmpty() ? 1 : 0;
    if (want == bubbleShown && b->activeSelf() == (want == 1)) return;
    bubbleShown = want;
    b->SetActive(want == 1);
}

void ProductStack::CreateOne() {
    const Engine::GameObject* original = productData ? productData->productTemplate.get() : nullptr;
    if (!original) {
        Engine::Log::Error("ProductStack has no product template", this);
        return;
    }
    Engine::Transform* start = StartPoint();
    Engine::GameObject* go = Engine::World::Current().Instantiate(*original, start);
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*go, gameObject()->layer());
    auto* item = go->GetComponent<StackableProduct>();
    if (!item) item = go->AddComponent<StackableProduct>();
    if (!item->productData) item->productData = productData;
    const int n = currentObjCount;
    _createdObjects.emplace_back(item);
    Engine::Transform* t = go->transform();
    t->setLocalPosition(GridPosition(n, !verticalFirst));
    t->setLocalScale(Vector3::Zero());
    Engine::Tweens::Scale(t, original->transform()->localScale(), kGrowTime);
    const float yaw = (n % 2 == 0 ? 180.0f : 0.0f) + Engine::Random::Range(-kJitterDegrees, kJitterDegrees);
    Engine::Tweens::LocalRotate(t, Vector3{0, yaw, 0}, kTurnTime);
    ++currentObjCount;
}

void ProductStack::ConsumeOne() {
    // Pop has to come before the shrink starts, because it kills the tweens running on the item.
    // The item leaves the count now, while its object lives on until the shrink ends; the callback
    // holds a handle in case it is destroyed sooner.
    StackableProduct* item = Pop();
    if (!item) return;
    Engine::Handle<Engine::GameObject> go(item->gameObject());
    Engine::Tweens::Scale(item->transform(), 0.0f, kShrinkTime).OnComplete([go] {
        if (Engine::GameObject* g = go.get()) Engine::World::Current().Destroy(g);
    });
}

void ProductStack::Push(StackableProduct* obj) {
    if (!obj) return;
    // Listeners run before the item is in the list, so CurrentObjCount still gives them the old
    // count.
    OnInsert.Invoke();
    const int n = currentObjCount;
    _createdObjects.emplace_back(obj);
    Engine::Transform* t = obj->transform();
    // A flight still running from where the item came from would fight the new one.
    Engine::Tweens::KillTarget(t);
    t->SetParent(StartPoint(), true);
    // Read after the reparenting, so that both ends of the arc are in the start point's space.
    // From (0, 0, 0) to (2, 0, 0) the path goes over (1, 1, 0).
    const Vector3 from = t->localPosition(), to = GridPosition(n);
    const Vector3 over = (from + to) * 0.5f + Vector3::Up() * kArcHeight;
    Engine::Tweens::LocalPath(t, {over, to}, kFlyTime);
    const float yaw = (n % 2 == 1 ? 180.0f : 0.0f) + Engine::Random::Range(-kJitterDegrees, kJitterDegrees);
    Engine::Tweens::LocalRotate(t, Vector3{0, yaw, 0}, kTurnTime);
    ++currentObjCount;
}

StackableProduct* ProductStack::Pop() {
    // Items destroyed by someone else (a money collect-all) are dropped on the way.
    while (!_createdObjects.empty()) {
        Engine::Handle<StackableProduct> top = _createdObjects.back();
        _createdObjects.pop_back();
        // A dead handle was counted when its item was placed, so it leaves the count too;
        // otherwise the next grid index would run ahead of the list.
        if (currentObjCount > 0) --currentObjCount;
        if (StackableProduct* item = top.get(); item && !item->gameObject()->IsDestroyPending()) {
            Engine::Tweens::KillTarget(item->transform());
            OnProductPopped.Invoke();
            return item;
        }
    }
    currentObjCount = 0;
    return nullptr;
}

StackableProduct* ProductStack::PopOldest() {
    StackableProduct* taken = nullptr;
    while (!_createdObjects.empty() && !taken) {
        Engine::Handle<StackableProduct> bottom = _createdObjects.front();
        _createdObjects.erase(_createdObjects.begin());
        if (currentObjCount > 0) --currentObjCount;
        if (StackableProduct* item = bottom.get(); item && !item->gameObject()->IsDestroyPending())
            taken = item;
    }
    if (!taken) {
        currentObjCount = 0;
        return nullptr;
    }
    Engine::Tweens::KillTarget(taken->transform());
    // Every later item moves one place down; one still flying in lands first.
    for (std::size_t i = 0; i < _createdObjects.size(); ++i) {
        // After the erase, i is the item's new place: the one from place 1 slides to 0. A vanished
        // item is skipped but still holds its place.
        StackableProduct* item = _createdObjects[i].get();
        if (!item) continue;
        Engine::Transform* t = item->transform();
        Engine::Tweens::CompleteTarget(t);
        Engine::Tweens::LocalMove(t, GridPosition(static_cast<int>(i)), kCloseGapTime);
    }
    OnProductPopped.Invoke();
    return taken;
}

StackableProduct* ProductStack::LastObj() const {
    for (auto it = _createdObjects.rbegin(); it != _createdObjects.rend(); ++it)
        if (StackableProduct* item = it->get()) return item;
    return nullptr;
}

void ProductStack::ClearStack() {
    Engine::World& world = Engine::World::Current();
    // Items under a separate start point need not be children of this object, so they are
    // destroyed through their handles; the sweep below takes the object's remaining children.
    for (const auto& h : _createdObjects)
        if (StackableProduct* item = h.get()) world.Destroy(item->gameObject());
    _createdObjects.clear();
    // The start point and the bubble may be children of the stack's own object: they are
    // part of the stack, not items, so they stay.
    const Engine::GameObject* start = StartPoint()->gameObject();
    const Engine::GameObject* sign = bubble.get();
    // Outside a frame a destroy frees at once, so the children are listed first.
    std::vector<Engine::GameObject*> doomed;
    for (const auto& child : gameObject()->children())
        if (child.get() != start && child.get() != sign) doomed.push_back(child.get());
    for (Engine::GameObject* child : doomed) world.Destroy(child);
    currentObjCount = 0;
    createCount = 0;
}

}  // namespace Halcyra::GamePlay
