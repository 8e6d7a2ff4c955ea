#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace Engine {

/// Marks its object (and every collider on it or below it) as one moving body. The engine
/// runs no dynamics: bodies move only when game code moves their transform, so a kinematic
/// and a non-kinematic body behave alike. What the body changes is who hears trigger
/// contacts (the body's object as well as the collider's) and what a character mover with
/// `detectCollisions` off passes through.
class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Moved by game code only; kept for scene data written for engines with dynamics.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic) { isKinematic_ = kinematic; }

    /// Changes whenever a Rigidbody is made or freed anywhere, so that colliders can cache
    /// the body they belong to and look again only then.
    static std::uint32_t attachmentEpoch();

private:
    bool isKinematic_ = false;
};

}  // namespace Engine
