#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}

namespace Halcyra::Level {

/// The point the main virtual camera follows: it finds the porter (the object tagged or named
/// "Player") once the scene starts and trails him inside the storey's bounds, so that the
/// camera frames the storey rather than the street beside it and does not shake with his
/// steps. Without a porter it stays where it was built.
class FollowPorter : public Engine::Component {
public:
    float minX = -1e6f, maxX = 1e6f;  ///< Sideways range of the point (world units). [min <= max]
    float minZ = -1e6f, maxZ = 1e6f;  ///< Depth range of the point (world units). [min <= max]
    float damping = 0.0f;             ///< Time to close most of the gap (s); 0 is rigid. [>= 0]

    /// Where the point goes for a porter at `porter`: his height, his x and z clamped.
    Engine::Vector3 Clamped(Engine::Vector3 porter) const;

    void Start() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Transform> porter_;
    float lastY_ = 0.0f;
};

}  // namespace Halcyra::Level
