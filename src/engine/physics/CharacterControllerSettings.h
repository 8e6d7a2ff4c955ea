#pragma once

namespace Engine {

/// What a level designer sets on a CharacterController. The capsule's centre is the
/// collider's `center`; the capsule stands upright whatever the object's rotation.
struct CharacterControllerSettings {
    float radius = 0.5f;  ///< Capsule radius (units), scaled by the larger horizontal scale. [> 0]
    float height =
        2.0f;  ///< Capsule height including both caps (units), scaled by the vertical scale. [>= 0]
    float stepOffset = 0.3f;   ///< Tallest step climbed without a slope (units). [>= 0]
    float slopeLimit = 45.0f;  ///< Steepest surface that counts as ground (degrees). [0, 90]
    /// Contact tolerance (units): ground this close below the capsule makes it grounded. [>= 0]
    float skinWidth = 0.08f;
    /// Off: other controllers and colliders with a Rigidbody neither block this one nor are
    /// blocked by it; level geometry still is. [bool]
    bool detectCollisions = true;
};

}  // namespace Engine
