/*
 * Keeps a proxy for each registered collider, finds which trigger and solid shapes overlap, and
 * calls the components on both sides when a contact opens or closes. Transform watches list moved
 * slots; Refresh turns those into new shapes, grid entries and dirty marks; Step re-tests the
 * dirty slots, compares the sorted pair keys with the previous ones and dispatches the difference.
 * A slot is the shared index into the proxies and the search stamps, and is reused once freed, so
 * it identifies a collider only while its proxy is in use. Queries and the mover read the shapes
 * of the last refresh.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Regions spanning more cells than this are cheaper to answer by scanning every collider.
constexpr long long kMaxQueryCells = 1024;

}  // namespace

// ---------------------------------------------------------------- creation

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : world_(world),
      settings_(settings),
      seenLayerVersion_(layers_.version()),
      grid_(settings.cellSize, settings.maxCellsPerEntry) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world's step (see ~Collider): their watches must not call here.
    for (Proxy& p : proxies_) {
        if (!p.inUse) continue;
        p.collider->watch_.Unwatch();
        p.collider->watch_.physics = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::CreateIn(World& world, const PhysicsSettings& settings) {
    // The constructor is private, hence the plain new; a shared_ptr must own the object for
    // weak_from_this in Register to work. The step callback holds a bare pointer, so it must not
    // run once the system is gone.
    std::shared_ptr<PhysicsWorld> made(new PhysicsWorld(world, settings));
    PhysicsWorld* raw = made.get();
    return world.InstallSystem(std::move(made), [raw] { raw->Step(); });
}

PhysicsWorld& PhysicsWorld::Of(World& world, const PhysicsSettings& settings) {
    if (PhysicsWorld* existing = world.FindSystem<PhysicsWorld>()) return *existing;
    return CreateIn(world, settings);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    return world.FindSystem<PhysicsWorld>();
}

// ---------------------------------------------------------------- registration

int PhysicsWorld::Register(Collider& collider) {
    // The slot freed last is reused first; a new one extends proxies_ and stamps_ together.
    // Growing proxies_ may move its elements, so no Proxy reference may be held across a
    // registration.
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        stamps_.push_back(0);
    }
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    // The reset clears dirty and moved even if the slot still stands in their lists, which is how
    // a reused slot comes to be listed twice.
    p = Proxy{};
    p.collider = &collider;
    p.controller = dynamic_cast<CharacterController*>(&collider);
    p.object = collider.gameObject();
    p.inUse = true;
    ++liveCount_;
    collider.proxy_ = slot;
    collider.physics_ = weak_from_this();
    collider.watch_.physics = this;
    collider.watch_.Watch(*p.object->transform());
    MarkDirty(slot);
    // Read at once, so that the mover and queries see a collider enabled mid-frame.
    Refresh(slot);
    return slot;
}

void PhysicsWorld::MarkDirty(int slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    if (p.dirty) return;
    p.dirty = true;
    dirtySlots_.push_back(slot);
}

void PhysicsWorld::MarkMoved(int slot, bool rechained) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    // Combined before the early return: if a plain move has listed the slot and a re-parenting
    // follows, the second call lists nothing but must still make Refresh look up the body.
    p.rechained = p.rechained || rechained;
    if (p.moved) return;
    p.moved = true;
    movedSlots_.push_back(slot);
}

void Collider::MoveWatch::OnTransformChanged(bool parentChanged) {
    if (physics && owner.proxy_ >= 0) physics->MarkMoved(owner.proxy_, parentChanged);
}

void PhysicsWorld::Detach(Proxy& p) {
    p.collider->watch_.Unwatch();
    p.collider->watch_.physics = nullptr;
    p.collider->proxy_ = -1;
}

void PhysicsWorld::Reactivate(int slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    if (!p.inUse) return;
    // The slot stays in pendingRemovals_, but Step frees only those still flagged. A collider
    // disabled and enabled again between two steps, still overlapping, keeps its contacts with no
    // exit and no enter.
    p.pendingRemoval = false;
    MarkDirty(slot);
    Refresh(slot);
}

void PhysicsWorld::MarkPendingRemoval(int slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    if (!p.inUse || p.pendingRemoval) return;
    // The proxy and its pairs stay until the next step, which needs both colliders to build the
    // exits. The dirty mark keeps its pairs from being carried over, and the search passes over
    // it, so its contacts end.
    p.pendingRemoval = true;
    MarkDirty(slot);
    pendingRemovals_.push_back(slot);
}

void PhysicsWorld::RemoveFromGrid(Proxy& p) {
    if (!p.inGrid) return;
    // The slot is worked out from the address, so p must be an element of proxies_, not a copy.
    // p.cells must still hold the range used at insertion.
    const int slot = static_cast<int>(&p - proxies_.data());
    grid_.Remove(slot, p.cells);
    p.inGrid = false;
}

void PhysicsWorld::RemoveNow(int slot, bool notify) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    if (!p.inUse) return;
    std::vector<TriggerEvent> exits;
    // A key holds the smaller slot in its upper half: slots 7 and 3 give a = 3, b = 7. Exits are
    // collected while both proxies still name their colliders, and erasing keeps pairs_ sorted.
    std::erase_if(pairs_, [&](std::uint64_t key) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        if (a != slot && b != slot) return false;
        if (notify) {
            const Proxy& pa = proxies_[static_cast<std::size_t>(a)];
            exits.push_back({pa.collider, proxies_[static_cast<std::size_t>(b)].collider, pa.trigger, false});
        }
        return true;
    });
    RemoveFromGrid(p);
    Detach(p);
    p = Proxy{};
    freeSlots_.push_back(slot);
    std::erase(pendingRemovals_, slot);
    --liveCount_;
    // Callbacks come last, when lists and count agree again, because they may register or remove
    // colliders themselves.
    if (!exits.empty()) Dispatch(exits);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Refresh(int slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    Collider& c = *p.collider;
    const int layer = p.object->layer();
    const bool trigger = c.isTrigger() && !p.controller;
    // The body can change only with the chain's objects or with some body's birth or death.
    if (p.fresh || p.rechained || p.bodyEpoch != Rigidbody::attachmentEpoch()) {
        const void* body = c.attachedRigidbody();
        // A new body matters even if the shape stood still, since it decides which pairs may
        // touch; so this mark is set before the early return below.
        if (body != p.body) MarkDirty(slot);
        p.body = body;
        p.bodyEpoch = Rigidbody::attachmentEpoch();
    }
    p.moved = p.rechained = false;
    const WorldShape shape = c.ComputeShape(WorldPose::Of(*p.object->transform()));
    // A fresh proxy must go on: its default shape could equal the real one, and it would then
    // never enter the grid.
    if (!p.fresh && shape.SameAs(p.shape) && layer == p.layer && trigger == p.trigger) return;
    p.fresh = false;
    MarkDirty(slot);
    p.shape = shape;
    p.layer = layer;
    p.trigger = trigger;
    p.bounds = shape.Bounds();
    p.valid = p.bounds.IsFinite();
    if (!p.valid) {
        // Outside the grid it is no longer found, and the dirty mark set above ends its open
        // contacts at the next step.
        RemoveFromGrid(p);
        return;
    }
    const SpatialHashGrid::CellRange cells = grid_.RangeOf(p.bounds);
    if (p.inGrid && cells == p.cells) return;
    RemoveFromGrid(p);
    grid_.Insert(slot, cells);
    p.cells = cells;
    p.inGrid = true;
}

void PhysicsWorld::SyncTransforms() {
    // A body born or gone anywhere may be the nearest one of any collider.
    if (seenBodyEpoch_ != Rigidbody::attachmentEpoch()) {
        seenBodyEpoch_ = Rigidbody::attachmentEpoch();
        for (std::size_t i = 0; i < proxies_.size(); ++i) {
            Proxy& p = proxies_[i];
            // Proxies refreshed since the change already carry the new epoch. Those pending
            // removal keep the old one, which makes Reactivate look the body up.
            if (!p.inUse || p.pendingRemoval || p.bodyEpoch == seenBodyEpoch_) continue;
            const void* body = p.collider->attachedRigidbody();
            if (body != p.body) MarkDirty(static_cast<int>(i));
            p.body = body;
            p.bodyEpoch = seenBodyEpoch_;
        }
    }
    // In slot order, as a full pass would read them; a slot freed and reused since it was
    // listed may appear twice.
    std::sort(movedSlots_.begin(), movedSlots_.end());
    movedSlots_.erase(std::unique(movedSlots_.begin(), movedSlots_.end()), movedSlots_.end());
    for (int slot : movedSlots_) {
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        // A disabled collider keeps its marks for Reactivate, which reads it anyway.
        if (p.inUse && p.moved && !p.pendingRemoval) Refresh(slot);
    }
    movedSlots_.clear();
}

bool PhysicsWorld::PairEligible(const Proxy& a, const Proxy& b) const {
    // One trigger and one solid collider; zones among themselves, and parts of one object
    // or one body, never touch (see docs/PHYSICS.md).
    if (a.trigger == b.trigger) return false;
    if (a.object == b.object) return false;
    // The null test matters: two colliders without a body both hold null and would otherwise pass
    // for parts of one body.
    if (a.body && a.body == b.body) return false;
    return layers_.Collide(a.layer, b.layer);
}

// Each call takes a new stamp, so a collider entered in four of the region's cells is visited at
// the first and skipped at the other three. visit must not start another search, which would
// change the stamp, nor register colliders, which could move the arrays.
template <class F>
void PhysicsWorld::VisitCandidates(const Aabb& region, F&& visit) {
    ++stamp_;
    if (stamp_ == 0) {  // wrapped: old marks could match again
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    const SpatialHashGrid::CellRange range = grid_.RangeOf(region);
    // A region of 16 x 8 x 8 = 1024 cells still uses the grid; 17 x 8 x 8 = 1088 does not. The
    // scan also passes on distant colliders, so visit must test the shapes itself.
    if (range.oversized || range.CellCount() > kMaxQueryCells) {
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            if (proxies_[i].inGrid) visit(static_cast<int>(i));
        return;
    }
    grid_.Query(range, [&](int slot) {
        std::uint32_t& mark = stamps_[static_cast<std::size_t>(slot)];
        if (mark == stamp_) return;
        mark = stamp_;
        visit(slot);
    });
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("A physics step was asked for from inside a trigger callback; it is skipped");
        return;
    }
    struct SteppingScope {
        bool& flag;
        ~SteppingScope() { flag = false; }  // even if a callback throws
    };
    stepping_ = true;
    SteppingScope scope{stepping_};
    if (layers_.version() != seenLayerVersion_) {
        seenLayerVersion_ = layers_.version();
        // A changed layer rule can open or close contacts between colliders that never moved, so
        // all pairs have to be tested again.
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            if (proxies_[i].inUse) MarkDirty(static_cast<int>(i));
    }
    // Must run before the standing contacts are picked out, because it sets the dirty marks they
    // are judged by.
    SyncTransforms();

    // Contacts between clean colliders stand; every pair with a dirty side is found afresh.
    std::vector<std::uint64_t>& next = scratchPairs_;
    next.clear();
    for (std::uint64_t key : pairs_) {
        const Proxy& a = proxies_[key >> 32];
        const Proxy& b = proxies_[key & 0xffffffffu];
        if (!a.dirty && !b.dirty) next.push_back(key);
    }
    // A slot freed and reused since it was listed appears twice; its order must not depend
    // on the listing either.
    std::sort(dirtySlots_.begin(), dirtySlots_.end());
    dirtySlots_.erase(std::unique(dirtySlots_.begin(), dirtySlots_.end()), dirtySlots_.end());
    // The standing contacts are in order already; only the found ones need sorting.
    std::vector<std::uint64_t>& found = scratchFound_;
    found.clear();
    for (int self : dirtySlots_) {
        const Proxy& d = proxies_[static_cast<std::size_t>(self)];
        // A disabled or invalid collider finds no pairs here, and its old ones were not carried
        // over above, so they turn up as exits.
        if (!d.inUse || !d.dirty || d.pendingRemoval || !d.valid) continue;
        VisitCandidates(d.bounds, [&](int slot) {
            if (slot == self) return;
            const Proxy& o = proxies_[static_cast<std::size_t>(slot)];
            if (o.pendingRemoval || !o.valid) return;
            if (o.dirty && slot < self) return;  // tested from the other side already
            if (!PairEligible(d, o) || !d.bounds.Overlaps(o.bounds)) return;
            if (ShapeQueries::Overlap(d.shape, o.shape)) found.push_back(PairKey(self, slot));
        });
    }
    if (!found.empty()) {
        std::sort(found.begin(), found.end());
        // With standing {10, 40} and found {20, 30}, the array grows to four, 40 moves to the end,
        // 30 and 20 are placed before it, and the loop stops with 10 already in place.
        const std::size_t standing = next.size();
        next.resize(standing + found.size());
        // Merge from the back, so that no third buffer is needed.
        std::size_t i = standing, j = found.size(), k = next.size();
        while (j > 0) next[--k] = (i > 0 && next[i - 1] > found[j - 1]) ? next[--i] : found[--j];
    }

    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> enters;
    // Handles are taken now, while the slots of leaving colliders still name them. Since a is
    // merely the lower slot, aIsTrigger has to record which side is the trigger.
    auto event = [&](std::uint64_t key, bool enter) {
        const Proxy& a = proxies_[key >> 32];
        const Proxy& b = proxies_[key & 0xffffffffu];
        return TriggerEvent{a.collider, b.collider, a.trigger, enter};
    };
    std::size_t i = 0, j = 0;
    // Both lists are sorted, so one pass finds the difference: old {10, 20} against new {20, 30}
    // gives an exit for 10, nothing for 20 and an enter for 30.
    while (i < pairs_.size() || j < next.size()) {
        if (j == next.size() || (i < pairs_.size() && pairs_[i] < next[j])) {
            events.push_back(event(pairs_[i++], false));
        } else if (i == pairs_.size() || next[j] < pairs_[i]) {
            enters.push_back(event(next[j++], true));
        } else {
            ++i;
            ++j;
        }
    }
    events.insert(events.end(), enters.begin(), enters.end());
    // Swapped before the callbacks, so AreTouching and contactCount already give the new state
    // inside them. The old buffer becomes scratch space for the next step.
    pairs_.swap(next);

    // The marks are cleared before the callbacks too, so whatever those change is listed for the
    // next step.
    for (int slot : dirtySlots_) proxies_[static_cast<std::size_t>(slot)].dirty = false;
    dirtySlots_.clear();
    // Disabled colliders leave now that their exits are computed.
    std::vector<int> leaving;
    leaving.swap(pendingRemovals_);
    for (int slot : leaving) {
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        // Passes over a collider that was enabled again, and over the second entry of one that was
        // disabled twice.
        if (!p.inUse || !p.pendingRemoval) continue;
        RemoveFromGrid(p);
        Detach(p);
        p = Proxy{};
        freeSlots_.push_back(slot);
        --liveCount_;
    }

    Dispatch(events);
}

// ---------------------------------------------------------------- callbacks

void PhysicsWorld::Dispatch(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        const Handle<Collider>& trigger = e.aIsTrigger ? e.a : e.b;
        const Handle<Collider>& solid = e.aIsTrigger ? e.b : e.a;
        Deliver(trigger, solid, e.enter);
        Deliver(solid, trigger, e.enter);
    }
}

void PhysicsWorld::Deliver(const Handle<Collider>& self, const Handle<Collider>& other, bool enter) {
    Collider* c = self.get();
    if (!c || !other) return;
    // Receivers: the collider's object, and its body's object when that is another one.
    // Taken as handles first: a callback may add, disable or (between frames) free others.
    std::vector<Handle<Component>> receivers;
    auto collect = [&](GameObject* go) {
        for (const auto& comp : go->components()) receivers.emplace_back(comp.get());
    };
    GameObject* own = c->gameObject();
    collect(own);
    // The body is looked up now rather than taken from the proxy, whose slot may be freed by this
    // time.
    if (Rigidbody* body = c->attachedRigidbody())
        if (body->gameObject() != own) collect(body->gameObject());
    for (const Handle<Component>& h : receivers) {
        Component* r = h.get();
        // Read again before each call, because the receiver called before may have freed the other
        // collider.
        Collider* o = other.get();
        if (!o) return;
        if (!r || !r->awakened() || !r->isActiveAndEnabled() || r->IsDestroyPending()) continue;
        if (!r->gameObject()->isLive()) continue;  // its scene is unloading
        if (enter)
            r->OnTriggerEnter(*o);
        else
            r->OnTriggerExit(*o);
    }
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    if (a.proxy_ < 0 || b.proxy_ < 0) return false;
    return std::binary_search(pairs_.begin(), pairs_.end(), PairKey(a.proxy_, b.proxy_));
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Written as a negated >= so that NaN is refused as well; zero is allowed and asks for a
    // point.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("OverlapSphere needs a finite radius >= 0");
        return out;
    }
    const WorldShape sphere = WorldShape::Sphere(center, radius);
    const Aabb region = sphere.Bounds();
    if (!region.IsFinite()) return out;
    std::vector<int> slots;
    VisitCandidates(region, [&](int slot) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        // The layer is a bit number, so layer 3 needs the mask bit of value 8. It is read from the
        // object, not from the last refresh.
        if (p.pendingRemoval || !p.valid || ((layerMask >> p.object->layer()) & 1u) == 0) return;
        if (p.trigger && triggers == QueryTriggerInteraction::Ignore) return;
        if (p.bounds.Overlaps(region) && ShapeQueries::Overlap(sphere, p.shape)) slots.push_back(slot);
    });
    std::sort(slots.begin(), slots.end());
    out.reserve(slots.size());
    for (int s : slots) out.push_back(proxies_[static_cast<std::size_t>(s)].collider);
    return out;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit, QueryTriggerInteraction triggers) {
    const float length = direction.Magnitude();
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        Log::Error("Raycast needs a finite, non-zero direction");
        return false;
    }
    if (!(maxDistance >= 0.0f)) return false;
    const Vector3 dir = direction / length;
    const bool bounded = std::isfinite(maxDistance);
    const Vector3 end = bounded ? origin + dir * maxDistance : origin;
    const Aabb region = Aabb{origin, origin}.Union({end, end});
    float best = maxDistance;
    int bestSlot = -1;
    Vector3 bestNormal;
    auto test = [&](int slot) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        if (p.pendingRemoval || !p.valid || ((layerMask >> p.object->layer()) & 1u) == 0) return;
        if (p.trigger && triggers == QueryTriggerInteraction::Ignore) return;
        float t;
        Vector3 n;
        if (!ShapeQueries::Raycast(p.shape, origin, dir, best, t, n)) return;
        // best shrinks with each nearer hit and limits the later tests. At equal distance the
        // lower slot wins, so the order of visits does not matter.
        if (t < best || (t == best && (bestSlot < 0 || slot < bestSlot))) {
            best = t;
            bestSlot = slot;
            bestNormal = n;
        }
    };
    if (bounded && region.IsFinite()) {
        VisitCandidates(region, test);
    } else {
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            if (proxies_[i].inGrid) test(static_cast<int>(i));
    }
    if (bestSlot < 0) return false;
    hit.collider = proxies_[static_cast<std::size_t>(bestSlot)].collider;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

// ---------------------------------------------------------------- mover support

void PhysicsWorld::GatherObstacles(const CharacterController& controller, const Aabb& region,
                                   std::vector<Obstacle>& out) {
    out.clear();
    const int self = controller.proxy_;
    GameObject* selfObject = controller.gameObject();
    const Transform& selfTransform = *controller.transform();
    const void* selfBody =
        self >= 0 ? proxies_[static_cast<std::size_t>(self)].body : controller.attachedRigidbody();
    const int layer = selfObject->layer();
    const bool detect = controller.detectCollisions();
    VisitCandidates(region, [&](int slot) {
        if (slot == self) return;
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        if (p.pendingRemoval || !p.valid || p.trigger) return;
        if (!layers_.Collide(layer, p.object->layer()) || !p.bounds.Overlaps(region)) return;
        // Characters are other controllers and anything with a body; a controller that
        // detects no collisions is no obstacle to anyone either.
        if ((p.controller || p.body) && !detect) return;
        if (p.controller && !p.controller->detectCollisions()) return;
        // A character must not be blocked by its own body or its child objects. Without the null
        // test, a controller that has no body would ignore all obstacles that have none.
        if (selfBody && p.body == selfBody) return;
        if (p.object == selfObject || p.object->transform()->IsChildOf(selfTransform)) return;
        out.push_back({p.shape, p.bounds, slot});
    });
    // Grid order depends on insertion history; the solver's result must not.
    std::sort(out.begin(), out.end(), [](const Obstacle& a, const Obstacle& b) { return a.slot < b.slot; });
}

}  // namespace Engine
