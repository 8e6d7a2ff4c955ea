#pragma once

#include <memory>
#include <string>

namespace Engine {

class Object;

namespace Detail {
/// Shared between an object and every handle to it; cleared when the object is freed,
/// so that a handle outliving its object reads as empty instead of dangling.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace Detail

/// Base of everything in a scene that handles can refer to: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);             ///< Copies fields, takes a fresh identity.
    Object& operator=(const Object& other);  ///< Copies the name only; identity stays.

    /// Unique among all objects of the process, never reused. [>= 1]
    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// True from Destroy until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<Detail::Liveness>& liveness() const { return liveness_; }

protected:
    std::string name_;

private:
    friend class World;
    friend class GameObject;
    int instanceId_;
    bool destroyPending_ = false;
    std::shared_ptr<Detail::Liveness> liveness_;
};

}  // namespace Engine
