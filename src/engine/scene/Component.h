#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct CloneContext;

/// Base of every behaviour attached to a scene object.
///
/// Life cycle (enforced by World; see docs/ARCHITECTURE.md):
///  - Awake: once, when the object is first active in the hierarchy (scene activation,
///    first SetActive(true), AddComponent on an active object, instantiation).
///  - OnEnable / OnDisable: every time the component becomes effectively active or
///    stops being so (object activity or the `enabled` flag).
///  - Start: once, before the first Update, in the next frame's start step.
///  - Update / LateUpdate: every frame while enabled in an active object, opt-in: only
///    types that override them are scheduled.
///  - OnDestroy: at the end of the frame of Destroy, if Awake ran.
/// Calls across components are ordered by RunOrder() (lower first), then by creation.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  ///< Copies field values; the copy is detached.
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and in an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine; its first step runs now, inside this call. Refused with an error
    /// line (and an empty handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Position in the frame's call order; types with an order override this. Others 0.
    virtual int RunOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// Trigger contacts reported by the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// After a clone: remap handles that pointed into the original tree.
    virtual void OnCloned(const CloneContext& /*context*/) {}

    bool awakened() const { return awakened_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  ///< OnEnable ran without a matching OnDisable yet.
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool scheduled_ = false;  ///< In the world's update lists.
    long long sequence_ = 0;  ///< Creation order, for stable ordering within a run order.
    Cloner cloner_ = nullptr;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace Engine
