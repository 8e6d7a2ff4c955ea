/*
 * Finds the main camera and converts points between world, viewport and screen space. World points
 * go through camera space, where depth is the z component, and are then divided by depth and the
 * lens's half-angle tangent; the way back multiplies by the same factors. Screen conversions add
 * only the pixel scale, and rays are built from a point on the near plane. The main camera is held
 * in a shared static handle that is checked again on every lookup.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/math/Angles.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

Handle<Camera>& CachedMain() {
    static Handle<Camera> cached;
    return cached;
}

// Accepts null, so main() can pass the cached handle's content straight in. Losing the tag, being
// disabled or awaiting destruction disqualifies a camera that was cached earlier.
bool QualifiesAsMain(const Camera* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroyPending() && c->gameObject()->isLive() &&
           c->gameObject()->CompareTag(Camera::kMainCameraTag);
}

// A point exactly in the camera plane has no projection; a tiny depth of the same sign
// keeps the result finite (far outside the viewport) instead of dividing by zero.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

}  // namespace

Camera* Camera::main() {
    Handle<Camera>& cached = CachedMain();
    if (QualifiesAsMain(cached.get())) return cached.get();
    // Dropped before the search, so a failed search does not leave a camera that no longer
    // qualifies in the cache.
    cached.reset();
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (Camera* c : world->FindObjectsByType<Camera>(false)) {
        if (QualifiesAsMain(c)) {
            cached = c;
            return c;
        }
    }
    return nullptr;
}

bool Camera::MainShowsLayer(int layer) {
    // Only the miss is remembered (main() keeps the hit), for the frame it was found in.
    static std::uint64_t missWorld = 0;
    // These starting values equal the serial and frame used when there is no world, so that case
    // returns true below without a search.
    static int missFrame = -1;
    const World* world = World::CurrentOrNull();
    const std::uint64_t serial = world ? world->serial() : 0;
    const int frame = world ? world->frameCount() : -1;
    // After a miss, a camera that starts to qualify later in the same frame is not noticed here
    // until the frame count changes.
    if (serial == missWorld && frame == missFrame) return true;
    const Camera* camera = main();
    if (!camera) {
        missWorld = serial;
        missFrame = frame;
        return true;
    }
    return camera->IsLayerVisible(layer);
}

float Camera::aspect() const {
    // Sizes below one pixel count as one, which keeps the ratio above zero and the division
    // defined.
    const int w = settings.pixelWidth < 1 ? 1 : settings.pixelWidth;
    const int h = settings.pixelHeight < 1 ? 1 : settings.pixelHeight;
    return static_cast<float>(w) / static_cast<float>(h);
}

bool Camera::IsLayerVisible(int layer) const {
    // Also keeps the shift below defined: shifting a 32-bit value by 32 or more, or by a negative
    // count, is not.
    if (layer < 0 || layer > 31) return false;
    return (settings.cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

void Camera::SetLayerVisible(int layer, bool visible) {
    if (layer < 0 || layer > 31) return;
    const std::uint32_t bit = 1u << static_cast<unsigned>(layer);
    settings.cullingMask = visible ? (settings.cullingMask | bit) : (settings.cullingMask & ~bit);
}

float Camera::TanHalfFov() const {
    const float deg = settings.fieldOfView;
    return std::tan(Radians(deg * 0.5f));
}

// Undoes the position first and the rotation second, the reverse of FromCameraSpace; swapping the
// steps would rotate about the world origin.
Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform* t = transform();
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

// With a 90 degree field of view the tangent is 1, so a point 5 up at depth 10 gets ndcY 0.5 and
// viewport y 0.75. The returned z is the true depth, not the one adjusted for the division.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 p = ToCameraSpace(world);
    const float w = SafeDepth(p.z);
    const float tanHalf = TanHalfFov();
    // Dividing by the signed depth mirrors points behind the camera, as a projection
    // does; callers tell them apart by the negative z.
    const float ndcX = p.x / (w * tanHalf * aspect());
    const float ndcY = p.y / (w * tanHalf);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, p.z};
}

// Inverse of WorldToViewportPoint: y 0.75 at depth 10 and 90 degrees gives (1.5 - 1) * 10 = 5 up.
// At depth 0 every x and y lands on the camera's own position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float tanHalf = TanHalfFov();
    const float z = viewport.z;
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * z * tanHalf * aspect(),
                        (viewport.y * 2.0f - 1.0f) * z * tanHalf, z};
    return FromCameraSpace(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(settings.pixelWidth),
            viewport.y * static_cast<float>(settings.pixelHeight), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const float w = static_cast<float>(settings.pixelWidth < 1 ? 1 : settings.pixelWidth);
    const float h = static_cast<float>(settings.pixelHeight < 1 ? 1 : settings.pixelHeight);
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The direction comes from the camera position to the near-plane point, so the near distance must
// be above zero; at zero the two coincide and there is no direction to normalise.
Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, settings.nearClipPlane});
    const Vector3 direction = (nearPoint - transform()->position()).Normalized();
    return Ray{nearPoint, direction};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The depth of 0 is a filler: only x and y are passed on, and ViewportPointToRay supplies the
    // near-plane depth.
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace Engine
