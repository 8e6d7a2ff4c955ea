#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RunOrders.h"

namespace Engine {

class Camera;
class VirtualCamera;

/// A blend between two virtual cameras, by object name; "*" matches any camera.
struct CustomBlend {
    std::string from = "*";
    std::string to = "*";
    float duration = 0.0f;  ///< Seconds; 0 cuts. [>= 0]
};

struct CameraBrainSettings {
    float defaultBlend = 2.0f;              ///< Seconds of an ease-in-out blend. [>= 0]
    std::vector<CustomBlend> customBlends;  ///< First match wins; checked before the default.
    bool ignoreTimeScale = false;           ///< Blend on real time.
};

/// Sits on the camera's object and drives it from the live virtual camera, blending
/// position, rotation and field of view when the live camera changes. Runs after every
/// other late update, so targets have moved for the frame.
class CameraBrain : public Component {
public:
    CameraBrainSettings settings;

    int RunOrder() const override { return RunOrders::CameraBrain; }
    void LateUpdate() override;
    void Start() override;

    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
    /// Duration the brain would use to blend from `from` to `to`.
    float BlendDuration(const VirtualCamera* from, const VirtualCamera* to) const;
    /// Sets the first custom blend's duration (adding one "* → *" entry when the list is empty).
    void SetFirstCustomBlendDuration(float seconds);

private:
    VirtualCamera* ChooseLive() const;
    void Apply(Vector3 position, Quaternion rotation, float fov);

    Handle<VirtualCamera> live_;
    Vector3 fromPosition_{};
    Quaternion fromRotation_{};
    float fromFov_ = 60.0f;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
};

}  // namespace Engine
