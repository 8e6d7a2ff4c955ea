#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/WorldPose.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

/// Base of every collision volume attached to a scene object.
///
/// A collider takes part in physics while it is enabled and its object is active in a loaded
/// scene. A trigger collider (`isTrigger`) is a volume that reports contacts and blocks
/// nothing; a solid one is level geometry for the character mover when no Rigidbody is
/// attached, or a moving body when one is. Trigger contacts are reported by the physics step
/// (see docs/PHYSICS.md for the exact rules) as OnTriggerEnter/OnTriggerExit on the
/// components of the collider's object and of its attached body's object.
///
/// Shapes follow the transform: world position, rotation and per-axis lossy scale. The
/// registered collider watches its transform, so the physics step re-reads only the colliders
/// that moved (or whose parent chain or layer changed); moving one needs no call of its own.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  ///< Copies the settings; the copy is not registered.
    ~Collider() override;

    /// Triggers report overlaps and never block. A CharacterController is never a trigger.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Offset of the shape's centre in the object's local space (units, scaled with the object).
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);

    /// The Rigidbody on this object or on its nearest ancestor, or null (static geometry).
    Rigidbody* attachedRigidbody() const;
    /// The object's layer. [0, 31]
    int layer() const;

    /// World-space shape and bounds, computed now from the transform.
    WorldShape worldShape() const;
    Aabb bounds() const { return worldShape().Bounds(); }

    /// Shape of this collider for a given world pose of its object.
    virtual WorldShape ComputeShape(const WorldPose& pose) const = 0;

    // Registration with the physics world follows the component's life cycle; these are
    // final so that a subclass cannot silently break it (override the hooks instead).
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    virtual void OnColliderEnable() {}
    virtual void OnColliderDisable() {}
    /// Registered proxy id in the physics world, or -1.
    int proxyId() const { return proxy_; }
    std::shared_ptr<PhysicsWorld> physicsWorld() const { return physics_.lock(); }
    /// Shape settings changed: the physics world re-reads this collider now rather than at
    /// the next step, so that a mover or query right after the change already sees it.
    void ShapeSettingsChanged();
    /// `value` when it is finite and >= 0; otherwise a warning and its magnitude (or 0).
    float CheckedNonNegative(float value, const char* what) const;

private:
    friend class PhysicsWorld;

    // Tells the physics world that this collider moved; watches only while registered.
    struct MoveWatch final : Transform::Observer {
        explicit MoveWatch(Collider& c) : owner(c) {}
        void OnTransformChanged(bool parentChanged) override;
        Collider& owner;
        PhysicsWorld* physics = nullptr;  ///< Set while watching; the physics world unwatches before it goes.
    };

    MoveWatch watch_{*this};
    bool isTrigger_ = false;
    Vector3 center_{};
    int proxy_ = -1;
    std::weak_ptr<PhysicsWorld> physics_;
};

}  // namespace Engine
