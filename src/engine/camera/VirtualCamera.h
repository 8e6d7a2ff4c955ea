#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// A pose the camera rig can take. The live one is the active virtual camera with the
/// highest priority; on a tie, the one activated last. With a follow target its position is
/// the target's plus `followOffset`; with a look-at target it faces the target's position
/// plus `lookAtOffset`; otherwise it keeps its own transform.
class VirtualCamera : public Component {
public:
    int priority = 10;              ///< Higher wins.
    Handle<Transform> follow;       ///< Empty: stay where the transform is.
    Vector3 followOffset{0, 0, 0};  ///< World-space offset from the follow target (units).
    Handle<Transform> lookAt;       ///< Empty: keep the transform's rotation.
    Vector3 lookAtOffset{0, 0, 0};  ///< World-space offset of the aimed point (units).
    float fieldOfView = 60.0f;      ///< Vertical field of view the camera takes (deg). (0, 180)

    /// Moves the transform to the pose the targets ask for.
    void UpdatePose();
    long long activationStamp() const { return activationStamp_; }

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

    /// The enabled virtual cameras of every world; the brain picks from these each frame
    /// instead of searching the scene.
    static const std::vector<VirtualCamera*>& Enabled();

private:
    void Unlist();
    long long activationStamp_ = 0;
};

}  // namespace Engine
