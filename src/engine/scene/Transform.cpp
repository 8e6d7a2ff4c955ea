/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain on each read. World setters convert into the parent's space before storing.
 * When a value really differs, the observers of this transform and then those of its whole subtree
 * are told, since their world values moved too. Reordering and reparenting move the object's
 * unique_ptr between the child or root lists that own it.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

// A new observer goes to the front of the list, so a null prev_ marks the head, which Unwatch
// relies on.
void Transform::Observer::Watch(Transform& transform) {
    if (watched_ == &transform) return;
    Unwatch();
    watched_ = &transform;
    next_ = transform.observers_;
    if (next_) next_->prev_ = this;
    transform.observers_ = this;
}

void Transform::Observer::Unwatch() {
    if (!watched_) return;
    if (prev_)
        prev_->next_ = next_;
    else
        watched_->observers_ = next_;
    if (next_) next_->prev_ = prev_;
    watched_ = nullptr;
    prev_ = next_ = nullptr;
}

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Each Unwatch removes the head, so the loop ends with an empty list and no observer left pointing
// at freed memory.
Transform::~Transform() {
    while (observers_) observers_->Unwatch();
}

// With no observers and no children a change has nobody to reach, so setters can store without
// comparing.
bool Transform::Unwatched() const {
    const GameObject* go = gameObject();
    return observers_ == nullptr && (go == nullptr || go->children().empty());
}

// Equal values tell nobody (they are still stored: -0 and +0 compare equal).
void Transform::setLocalPosition(Vector3 p) {
    if (Unwatched()) {
        localPosition_ = p;
        return;
    }
    const bool same = p == localPosition_;
    localPosition_ = p;
    if (!same) Changed();
}

void Transform::setLocalRotation(Quaternion q) {
    q = q.Normalized();
    if (Unwatched()) {
        localRotation_ = q;
        return;
    }
    const bool same = q == localRotation_;
    localRotation_ = q;
    if (!same) Changed();
}

void Transform::setLocalScale(Vector3 s) {
    if (Unwatched()) {
        localScale_ = s;
        return;
    }
    const bool same = s == localScale_;
    localScale_ = s;
    if (!same) Changed();
}

void Transform::TellObservers(bool parentChanged) {
    for (Observer* o = observers_; o; o = o->next_) o->OnTransformChanged(parentChanged);
}

// Goes depth-first, a transform before its children, and does not stop at one without observers,
// because a deeper one may have some.
void Transform::Changed(bool parentChanged) {
    TellObservers(parentChanged);
    const GameObject* go = gameObject();
    if (!go) return;
    for (const auto& child : go->children()) child->transform()->Changed(parentChanged);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

// The parent's TransformPoint calls its own position(), so this recurses to the root. With a root
// parent at (10, 0, 0), unrotated and scaled by 2, local (1, 0, 0) gives 12 on x.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Both values are stored before anyone is told, so observers get one call and never see the new
// position with the old rotation.
void Transform::SetPositionAndRotation(Vector3 world, Quaternion q) {
    const Transform* p = parent();
    const Vector3 local = p ? p->InverseTransformPoint(world) : world;
    const Quaternion turn = (p ? Quaternion::Inverse(p->rotation()) * q : q).Normalized();
    const bool same = local == localPosition_ && turn == localRotation_;
    localPosition_ = local;
    localRotation_ = turn;
    if (!same && !Unwatched()) Changed();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    const Transform* p = parent();
    setLocalRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

// Multiplies per axis and ignores rotation between levels, so under a rotated, unevenly scaled
// parent it is an approximation.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. In the example at position(),
// (12 - 10) / 2 gives back 1. An axis of zero scale yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = lossyScale();
    const Vector3 r = Quaternion::Inverse(rotation()) * (world - position());
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(r.x, s.x), safeDiv(r.y, s.y), safeDiv(r.z, s.z)};
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(ch.size())) {
        Log::Error("Transform child out of bounds", this);
        return nullptr;
    }
    return ch[static_cast<std::size_t>(index)]->transform();
}

namespace {
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject& go) {
    if (GameObject* p = go.parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.scene()->roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go->parent() && !go->scene()) return 0;
    auto& list = SiblingList(*go);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go->parent() && !go->scene()) return;
    auto& list = SiblingList(*go);
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts after the removal: moving A in [A, B, C, D] to 2 leaves [B, C, D], then
    // gives [B, C, A, D].
    list.insert(list.begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Takes one name per level, so "a/b" finds child a, then b below it. Only the first child of a
// matching name is searched, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& ch : t->gameObject()->children()) {
            if (ch->name() == part) {
                next = ch->transform();
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent an object under its own descendant", this);
        return;
    }
    // World values must be read while the old parent chain still stands; so must the scene, since
    // a child gets it through its root.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();

    // Take ownership out of the current list.
    std::unique_ptr<GameObject> owned;
    Scene* oldScene = go->scene();
    if (GameObject* p = go->parent()) {
        auto& list = p->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == go; });
        owned = std::move(*it);
        list.erase(it);
    } else if (oldScene) {
        auto& list = oldScene->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == go; });
        owned = std::move(*it);
        list.erase(it);
    } else {
        Log::Error("SetParent on an object that no scene owns", this);
        return;
    }

    if (newParent) {
        go->parent_ = newParent->gameObject();
        go->scene_ = nullptr;
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_ = oldScene;
        oldScene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        const Transform* p = parent();
        const Vector3 ps = p ? p->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // Divides the old world scale by the new parent's: 3 under a parent of 2 becomes 1.5.
        // Stored directly, as Changed below reports it.
        localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // A new parent chain, whatever the local values did.
    Changed(true);
    // Activity in the hierarchy depends on the ancestors, so this waits until the object hangs in
    // its new place.
    World::Current().OnActiveChanged(*go);
}

}  // namespace Engine
