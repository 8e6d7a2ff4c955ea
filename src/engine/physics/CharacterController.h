#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/CharacterControllerSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace Engine {

/// A capsule character mover: Move() displaces its object with collide-and-slide against
/// solid colliders, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, and
/// reports ground contact. For trigger volumes it is an ordinary solid capsule collider.
///
/// While disabled (component or object) Move does nothing, and setting the transform's
/// position is a plain teleport: nothing is swept, even into geometry. The algorithm and its
/// tolerances are described in docs/PHYSICS.md.
class CharacterController final : public Collider {
public:
    const CharacterControllerSettings& settings() const { return settings_; }
    /// Takes the settings, clamping values out of range (with a warning line).
    void setSettings(const CharacterControllerSettings& settings);

    // Single settings; units and ranges as in CharacterControllerSettings.
    float radius() const { return settings_.radius; }
    void setRadius(float r);
    float height() const { return settings_.height; }
    void setHeight(float h);
    float stepOffset() const { return settings_.stepOffset; }
    void setStepOffset(float s);
    float slopeLimit() const { return settings_.slopeLimit; }
    void setSlopeLimit(float degrees);
    float skinWidth() const { return settings_.skinWidth; }
    void setSkinWidth(float s);
    bool detectCollisions() const { return settings_.detectCollisions; }
    void setDetectCollisions(bool detect) { settings_.detectCollisions = detect; }

    /// Moves by `motion` (world units) as far as the geometry allows; returns what was touched.
    CollisionFlags Move(Vector3 motion);
    /// Whether walkable ground lay within `skinWidth` below the capsule after the last move.
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    WorldShape ComputeShape(const WorldPose& pose) const override;

protected:
    void OnColliderEnable() override;

private:
    CharacterControllerSettings settings_;
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace Engine
