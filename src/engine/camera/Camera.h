#pragma once

#include <cstdint>

#include "engine/camera/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Lens and target values of a camera, as a level designer sets them.
struct CameraSettings {
    float fieldOfView = 60.0f;                ///< Vertical field of view (degrees). (0, 180)
    float nearClipPlane = 0.3f;               ///< Distance of the near plane (units). > 0
    float farClipPlane = 1000.0f;             ///< Distance of the far plane (units). > nearClipPlane
    int pixelWidth = 540;                     ///< Width of the target (pixels). >= 1
    int pixelHeight = 1170;                   ///< Height of the target (pixels). >= 1
    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< Bit n set: layer n is drawn. Layers 0..31.
    /// Bit n set: world canvases on layer n are drawn (if the layer itself is). Layers 0..31.
    std::uint32_t canvasMask = 0xFFFFFFFFu;
};

/// A perspective camera at its object's pose, looking along the object's forward (+Z).
///
/// Viewport space: x right and y up in [0, 1] over the visible rectangle, z the depth in
/// front of the camera along its forward (negative behind it). Screen space is the same
/// in pixels of the target. Scale of the camera's object is ignored.
class Camera : public Component {
public:
    CameraSettings settings;

    /// The first enabled camera, in an active object, whose object has the tag
    /// "MainCamera"; empty when there is none. Cached until that camera stops qualifying.
    static Camera* main();
    static constexpr const char* kMainCameraTag = "MainCamera";
    /// Whether the main camera draws `layer`; true when there is none (nothing culls). For
    /// per-object, per-frame checks: a frame without a main camera searches for one once.
    static bool MainShowsLayer(int layer);

    float aspect() const;  ///< Width over height of the target. > 0

    bool IsLayerVisible(int layer) const;  ///< False outside 0..31.
    void SetLayerVisible(int layer, bool visible);

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at viewport (x, y) and depth z in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// Ray from the near plane through the screen point (pixels), away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

private:
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    float TanHalfFov() const;
};

}  // namespace Engine
