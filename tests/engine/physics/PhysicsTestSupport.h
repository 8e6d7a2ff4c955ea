/*
 * Builds the small scenes the physics tests share: box and sphere colliders, character
 * controllers, and a component that logs trigger calls. Each builder creates its object through
 * GameObject::Create, places it, adds the collider and returns that collider, from which a test
 * reaches the object with gameObject().
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine::PhysicsTest {

/// Writes every trigger call it hears into a shared list as "<tag> enter <other object>".
class Recorder : public Component {
public:
    // Without a list, log_ stays null and Note drops what it hears.
    Recorder() = default;
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        if (log_) log_->push_back(tag_ + " " + what + " " + other.gameObject()->name());
    }
    // Not owned: the list must live as long as trigger calls can still reach this component.
    std::vector<std::string>* log_ = nullptr;
    std::string tag_;
};

inline BoxCollider* MakeBox(const std::string& name, Vector3 center, Vector3 size, bool trigger = false,
                            Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // This sets the world position even under a parent, while the size set below is still scaled
    // by the parent chain.
    go->transform()->setPosition(center);
    go->transform()->setRotation(rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    return box;
}

inline SphereCollider* MakeSphere(const std::string& name, Vector3 center, float radius, bool withBody = true,
                                  Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition(center);
    // A kinematic body is added by default; pass withBody as false for a bare collider.
    if (withBody) go->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->setRadius(radius);
    return sphere;
}

/// A porter-sized controller whose feet stand at `feet`: radius 0.5, height 2, centre 1 up.
inline CharacterController* MakeCharacter(const std::string& name, Vector3 feet) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    // Only the centre is set here; radius and height keep the controller's defaults. With height
    // 2, a centre 1 up puts the bottom at 1 - 1 = 0, level with the feet.
    cc->setCenter({0, 1, 0});
    return cc;
}

}  // namespace Engine::PhysicsTest
