#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Position, rotation and scale of a scene object relative to its parent. Every object
/// has exactly one, as its first component; the hierarchy itself lives in GameObject.
/// World values are composed on demand (translation, then rotation, then scale per axis,
/// as the parent chain gives them); non-uniform parent scale does not skew children.
///
/// Systems that cache something derived from a world pose (physics shapes, render poses)
/// watch the transform with an Observer instead of re-reading every object every frame:
/// a change of a local value, of the parent or of the layer tells the observers of the
/// object and of all its descendants. Setting a value equal to the current one tells nobody.
class Transform final : public Component {
public:
    /// Told when the watched transform's world pose, parent chain or layer may have changed;
    /// `parentChanged` when an object of the chain was re-parented (the chain itself is new).
    /// Watches one transform at a time; stops watching when either side goes. The callback
    /// runs inside the setter: it must only take note (no scene changes, no unwatching).
    class Observer {
    public:
        Observer() = default;
        Observer(const Observer&) = delete;
        Observer& operator=(const Observer&) = delete;
        void Watch(Transform& transform);
        void Unwatch();
        Transform* watched() const { return watched_; }

    protected:
        virtual ~Observer() { Unwatch(); }
        virtual void OnTransformChanged(bool parentChanged) = 0;

    private:
        friend class Transform;
        Transform* watched_ = nullptr;
        Observer* prev_ = nullptr;
        Observer* next_ = nullptr;
    };

    Transform() = default;
    Transform(const Transform& other);  ///< Copies the local values; not the observers.
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::Euler(deg)); }
    Vector3 lossyScale() const;
    /// Both at once, telling the observers once.
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
        LookAt(target.position(), worldUp);
    }
    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDeg) { setLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const;
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    /// A null parent moves the object to the root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or a path of names separated by '/'. Inactive ones too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;  // tells of layer changes

    /// No observer here and no child to tell: a change needs no comparison. Cheap to ask:
    /// observers_ shares a cache line with the component's object pointer, and the object's
    /// children lie next to its parent pointer, which the world-space setters read anyway.
    bool Unwatched() const;
    /// Tells the observers of this object and of every descendant.
    void Changed(bool parentChanged = false);
    /// Tells this object's own observers only.
    void TellObservers(bool parentChanged);

    Observer* observers_ = nullptr;  // first: see Unwatched
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace Engine
