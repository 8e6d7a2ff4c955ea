#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialHashGrid.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SystemSlot.h"

namespace Engine {

class CharacterController;
class Collider;
class GameObject;
class Transform;
class World;

/// The colliders of one World, its broad phase, its trigger contacts and its scene queries.
///
/// Made on demand by the first collider that is enabled in a world (or by a query), it is the
/// world's system in SystemSlot::Physics and lives as long as the world. Each step:
///  1. re-reads the world shape of every collider whose transform told it moved (colliders
///     watch their transform; still ones cost nothing); a collider whose shape, layer,
///     trigger flag or body changed is "dirty";
///  2. keeps the contacts between clean colliders and re-tests, through the hash grid, every
///     pair that has a dirty side (so the cost follows what moved, not the hotel's size);
///  3. reports the difference to the previous step: all exits, then all enters, each in a
///     fixed order (by registration slots), first to the trigger's side, then to the other.
/// The exact rules (which pairs count, who is called, disable, deactivate, destroy) are in
/// docs/PHYSICS.md.
class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    /// A solid collider near a character, as the mover tests it.
    struct Obstacle {
        WorldShape shape;
        Aabb bounds;
        int slot = -1;  ///< Registration slot; orders obstacles independently of the grid.
    };

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr SystemSlot kSystemSlot = SystemSlot::Physics;
    /// Makes the physics world of `world` into its slot; use Of() or World::System<PhysicsWorld>().
    static PhysicsWorld& CreateIn(World& world, const PhysicsSettings& settings = {});
    /// The physics world of `world`, made now (with `settings`) if it has none.
    static PhysicsWorld& Of(World& world, const PhysicsSettings& settings = {});
    /// The physics world of `world`, or null if none was made yet.
    static PhysicsWorld* Find(const World& world);

    World& world() const { return world_; }
    const PhysicsSettings& settings() const { return settings_; }
    Vector3 gravity() const { return settings_.gravity; }
    void setGravity(Vector3 g) { settings_.gravity = g; }

    LayerCollisionMatrix& layerMatrix() { return layers_; }
    const LayerCollisionMatrix& layerMatrix() const { return layers_; }

    /// One physics step (normally run by the world's frame). Refused with an error line when
    /// called from inside one of its own trigger callbacks.
    void Step();
    /// Reads the colliders that moved since they were last read, now, so that queries and
    /// moves in the middle of a frame see them. Reports no contacts.
    void SyncTransforms();

    /// Colliders whose shape overlaps the sphere, on layers in `layerMask`, in a fixed order.
    /// Shapes are those of the last step or sync. The pointers are valid until the frame's end.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = ~0u,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The nearest collider hit by the ray within `maxDistance` (units); `direction` need not
    /// be of unit length but must not be zero. Rays starting inside a collider ignore it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// Registered colliders (including those whose removal waits for the next step).
    int colliderCount() const { return liveCount_; }
    /// Trigger contacts currently open.
    int contactCount() const { return static_cast<int>(pairs_.size()); }
    /// Whether the last step left `a` and `b` in contact.
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class CharacterController;

    // Fields the pair search reads for every neighbour come first, together.
    struct Proxy {
        bool inUse = false;
        bool valid = false;  ///< Finite shape; invalid ones take part in nothing.
        bool trigger = false;
        bool pendingRemoval = false;  ///< Disabled; its contacts end at the next step.
        bool dirty = false;           ///< Listed in dirtySlots_.
        bool fresh = true;            ///< Registered (or re-enabled) since its last read.
        bool inGrid = false;
        bool moved = false;      ///< Told by its transform; listed in movedSlots_ unless pending removal.
        bool rechained = false;  ///< Some object of its chain was re-parented since its last read.
        int layer = 0;
        GameObject* object = nullptr;
        const void* body = nullptr;  ///< Identity of the attached Rigidbody; never dereferenced.
        Aabb bounds;
        WorldShape shape;
        Collider* collider = nullptr;  ///< Valid while in use; removed before it is freed.
        CharacterController* controller = nullptr;
        SpatialHashGrid::CellRange cells;
        std::uint32_t bodyEpoch = 0;
    };
    struct TriggerEvent {
        Handle<Collider> a, b;
        bool aIsTrigger = false;
        bool enter = false;
    };

    PhysicsWorld(World& world, const PhysicsSettings& settings);

    // Life cycle of colliders (see Collider).
    int Register(Collider& collider);
    void Reactivate(int slot);
    void MarkPendingRemoval(int slot);
    /// Drops the collider at once; with `notify`, its open contacts are reported as exits to
    /// the components still able to hear them.
    void RemoveNow(int slot, bool notify);

    /// Re-reads a collider's shape, layer, trigger flag and (when its chain or some body
    /// changed) its body.
    void Refresh(int slot);
    /// Called by the collider's transform watch.
    void MarkMoved(int slot, bool rechained);
    /// Stops the watch and forgets the collider's slot (the proxy is being freed).
    static void Detach(Proxy& p);
    void RemoveFromGrid(Proxy& p);
    void MarkDirty(int slot);
    bool PairEligible(const Proxy& a, const Proxy& b) const;
    /// Calls visit(slot) once per collider whose cells meet `region` (all colliders when the
    /// region is too large for the grid).
    template <class F>
    void VisitCandidates(const Aabb& region, F&& visit);
    void Dispatch(const std::vector<TriggerEvent>& events);
    void Deliver(const Handle<Collider>& self, const Handle<Collider>& other, bool enter);

    // For the character mover.
    void GatherObstacles(const CharacterController& controller, const Aabb& region,
                         std::vector<Obstacle>& out);
    void RefreshNow(int slot) { Refresh(slot); }

    static std::uint64_t PairKey(int a, int b) {
        const auto lo = static_cast<std::uint64_t>(a < b ? a : b),
                   hi = static_cast<std::uint64_t>(a < b ? b : a);
        return (lo << 32) | hi;
    }

    World& world_;
    PhysicsSettings settings_;
    LayerCollisionMatrix layers_;
    std::uint32_t seenLayerVersion_ = 0;
    SpatialHashGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeSlots_;
    std::vector<int> pendingRemovals_;
    std::vector<int> dirtySlots_;  ///< Changed since the last step; may repeat a reused slot.
    std::vector<int> movedSlots_;  ///< Told they moved since their last read; may repeat a reused slot.
    std::uint32_t seenBodyEpoch_ = 0;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint64_t> pairs_;  ///< Open contacts, sorted.
    std::vector<std::uint64_t> scratchPairs_;
    std::vector<std::uint64_t> scratchFound_;
    std::vector<Obstacle> scratchObstacles_;
    int liveCount_ = 0;
    bool stepping_ = false;
};

}  // namespace Engine
