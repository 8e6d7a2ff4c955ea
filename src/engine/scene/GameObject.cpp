/*
 * Builds scene objects around a transform that exists from construction on, and hands activity
 * changes and later components to the world when there is one. The scene pointer is held by the
 * root alone, so scene() and isLive() climb the parent chain to reach it.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    // Set before attaching, because AttachComponent compares against transform_ to decide whether
    // the world hears of the component.
    transform_ = t.get();
    AttachComponent(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::isLive() const {
    const Scene* s = scene();
    return s && s->live_ && !s->unloading_;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in 0..31", this);
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    // Descendants have layers of their own, so only this transform's observers are told, with
    // false because the parent is the same.
    transform_->TellObservers(false);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (World* w = World::CurrentOrNull())
        w->OnActiveChanged(*this);
    else
        activeInHierarchy_ = active && (!parent_ || parent_->activeInHierarchy_);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer comes first, so the component can reach its object when the world is told.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // The transform of a fresh object is attached before any world knows the object.
    if (c != transform_) {
        if (World* w = World::CurrentOrNull()) w->OnComponentAdded(*c);
    }
}

}  // namespace Engine
