/*
 * Carries products in a row of piles, filling the front one first and taking from the back one
 * first. Each pile keeps its items and their weights and heights in two parallel lists, with
 * running totals that give the next free place. A removal leaves the gap between piles open and
 * restarts a timer; once that runs out, Update moves items forward from the back. objCount is the
 * total over all piles and changes with each insert, pop, clear or loss of a destroyed item.
 */
#include "game/carrying/MultiTypeStack.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/carrying/Luggage.h"

namespace Halcyra::GamePlay {

using Engine::Vector3;

MultiTypeStack::Column::Column(int id, int maxWeight, Engine::Transform* anchor)
    : _id(id), _maxWeight(maxWeight), _transform(anchor) {}

// A local position under the anchor: the pile's number sets the distance along the row, the summed
// heights set the level. After items of 0.4 and 0.3 the next one rests at 0.7.
Vector3 MultiTypeStack::Column::NextPosition() const {
    return Vector3::Forward() * (static_cast<float>(_id) * kColumnSpacing) + Vector3::Up() * _currentHeight;
}

void MultiTypeStack::Column::Append(StackableProduct& item) {
    Engine::Transform* t = item.transform();
    // Finish the previous move before reparenting: a local path completed later would land
    // in the wrong parent's space.
    Engine::Tweens::CompleteTarget(t);
    t->SetParent(_transform.get(), true);
    t->setLocalScale(Vector3::One());
    // The target has to be read before the height is raised below, or the item would float by its
    // own height.
    const Vector3 from = t->localPosition(), to = NextPosition();
    _column.emplace_back(&item);
    const ProductData* data = item.productData.get();
    // Kept as a copy, so that RemoveAt subtracts exactly what was added even when the item has
    // been destroyed since.
    const Metrics m{data ? data->productWeight : 0, data ? data->yOffset : 0.0f};
    _metrics.push_back(m);
    const Vector3 over = (from + to) * 0.5f + Vector3::Up() * kArcHeight;
    Engine::Tweens::LocalPath(t, {over, to}, kPlaceTime);
    // The item is already counted here, so the first is turned by 180 degrees, the second by 0,
    // the third by 180 again, before jitter and its own rotation.
    const float yaw = 180.0f * static_cast<float>(_column.size() % 2) +
                      Engine::Random::Range(-kJitterDegrees, kJitterDegrees) +
                      (data ? data->yRotation : 0.0f);
    Engine::Tweens::LocalRotate(t, Vector3{0, yaw, 0}, kTurnTime);
    _currentWeight += m.weight;
    _currentHeight += m.height;
}

// The index must be below the pile's size. The result is null when the item was destroyed while
// carried; its weight and height are still given back.
StackableProduct* MultiTypeStack::Column::RemoveAt(std::size_t index) {
    StackableProduct* item = _column[index].get();
    const Metrics m = _metrics[index];
    _column.erase(_column.begin() + static_cast<std::ptrdiff_t>(index));
    _metrics.erase(_metrics.begin() + static_cast<std::ptrdiff_t>(index));
    _currentWeight -= m.weight;
    _currentHeight -= m.height;
    if (item) {
        Engine::Transform* t = item->transform();
        Engine::Tweens::KillTarget(t);
        t->SetParent(nullptr, true);
    }
    for (std::size_t i = index; i < _column.size(); ++i)
        if (StackableProduct* above = _column[i].get()) {
            Engine::Transform* t = above->transform();
            // Finishing the earlier move first makes the local position the item's resting place;
            // lowering it from a point in mid-flight would leave it at the wrong height.
            Engine::Tweens::CompleteTarget(t);
            Engine::Tweens::LocalMove(t, t->localPosition() - Vector3::Up() * m.height, kDropTime);
        }
    return item;
}

void MultiTypeStack::Awake() {
    if (columns.empty()) MakeColumns();
}

Engine::Transform* MultiTypeStack::Anchor() const {
    if (Engine::Transform* t = stackWorldPos.get()) return t;
    return transform();
}

void MultiTypeStack::MakeColumns() {
    columns.clear();
    columns.reserve(kColumnCount);
    // Each pile keeps the anchor it is given here, so a later change of stackWorldPos reaches the
    // piles only when they are made again.
    for (int id = 0; id < kColumnCount; ++id) columns.emplace_back(id, columnWeight, Anchor());
}

MultiTypeStack::Column* MultiTypeStack::FirstNotFull() {
    for (Column& c : columns)
        if (!c.IsFull()) return &c;
    return nullptr;
}

// Returns false and leaves the count alone when there is no item or every pile is full. The piles
// are made here if Awake has not done so yet.
bool MultiTypeStack::Insert(StackableProduct* item) {
    if (!item) return false;
    if (columns.empty()) MakeColumns();
    Column* column = FirstNotFull();
    if (!column) return false;
    column->Append(*item);
    ++objCount;
    return true;
}

template <class Match>
StackableProduct* MultiTypeStack::PopWhere(bool fromTop, Match match) {
    for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
        if (c->IsEmpty()) continue;
        const std::size_t n = c->_column.size();
        for (std::size_t k = 0; k < n; ++k) {
            // For three items this visits 2, 1, 0 from the top and 0, 1, 2 from the bottom.
            const std::size_t i = fromTop ? n - 1 - k : k;
            StackableProduct* item = c->_column[i].get();
            if (!item || !match(*item)) continue;
            c->RemoveAt(i);
            --objCount;
            resetFlag = true;
            // Each pop starts the wait over, so a quick series of pops is followed by one
            // compaction.
            resetTimer = 0.0f;
            // Raised after the pile and the count are updated, so listeners see the stack without
            // the item.
            OnProductPopped.Invoke();
            return item;
        }
    }
    return nullptr;
}

StackableProduct* MultiTypeStack::PopProduct(ProductType type, bool fromTop) {
    return PopWhere(fromTop, [type](const StackableProduct& p) { return p.productData && p.Type() == type; });
}

StackableProduct* MultiTypeStack::PopProduct(const std::string& room, bool fromTop) {
    return PopWhere(fromTop, [&room](const StackableProduct& p) {
        const auto* luggage = dynamic_cast<const Luggage*>(&p);
        return luggage && luggage->roomId == room;
    });
}

StackableProduct* MultiTypeStack::Get(ProductType type) const {
    for (auto c = columns.rbegin(); c != columns.rend(); ++c)
        for (const auto& h : c->_column)
            if (StackableProduct* item = h.get(); item && item->productData && item->Type() == type)
                return item;
    return nullptr;
}

// Destroys everything under the anchor, carried or not, so nothing that must survive may be
// parented there.
void MultiTypeStack::ClearStack() {
    objCount = 0;
    resetFlag = false;
    Engine::World& world = Engine::World::Current();
    Engine::Transform* anchor = Anchor();
    // Outside a frame a destroy frees at once, so the children are listed first.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < anchor->childCount(); ++i) children.push_back(anchor->GetChild(i)->gameObject());
    for (Engine::GameObject* child : children) world.Destroy(child);
    MakeColumns();
}

Vector3 MultiTypeStack::TopPoint() const {
    float h = 0.0f;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // An empty front pile does not end the search, as the piles behind it may still hold items
        // until Compact runs. Heights of 0, 0.6 and 0 give 0.6.
        if (i > 0 && columns[i].IsEmpty()) break;
        h = std::max(h, columns[i].CurrentHeight());
    }
    return {0, h, 0};
}

void MultiTypeStack::Compact() {
    Column* receiver = FirstNotFull();
    if (!receiver) return;
    for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
        if (c->IsEmpty()) continue;
        // The remaining piles stand further forward still, so none of them can lie behind the
        // receiver.
        if (c->ID() <= receiver->ID()) return;
        // The receiver can become this very pile once it has given enough away.
        while (!c->IsEmpty() && c->ID() > receiver->ID()) {
            StackableProduct* top = c->RemoveAt(c->_column.size() - 1);
            // A move between piles leaves objCount as it is. The top item goes first, so moved
            // items end up in reverse order.
            if (top)
                receiver->Append(*top);
            else
                --objCount;  // it was destroyed while carried
            if (receiver->IsFull()) {
                receiver = FirstNotFull();
                if (!receiver) return;
            }
        }
    }
}

void MultiTypeStack::DropDestroyed() {
    // A carried item can be destroyed with its owner (luggage whose guest is gone); its
    // place must not stay taken.
    for (Column& c : columns)
        for (std::size_t i = c._column.size(); i-- > 0;)
            if (!c._column[i]) {
                c.RemoveAt(i);
                --objCount;
                resetFlag = true;
                resetTimer = 0.0f;
            }
}

void MultiTypeStack::Update() {
    // Runs before the flag is tested, so a loss found in this frame restarts the wait before
    // Compact can run.
    DropDestroyed();
    if (!resetFlag) return;
    resetTimer += Engine::Time::deltaTime();
    if (resetTimer > resetTime) {
        resetFlag = false;
        Compact();
    }
}

}  // namespace Halcyra::GamePlay
