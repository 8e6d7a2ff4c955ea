#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "support/ExpectVector.h"

namespace Engine {
namespace {

constexpr float kTan30 = 0.57735027f;  // tan of half the default 60 degree field of view
// Width over height, about 0.46. The field of view is vertical, so the half width at a given depth
// is the half height times this: at depth 10 about 5.77 up and 2.66 sideways.
constexpr float kAspect = 540.0f / 1170.0f;

using Testing::ExpectNear;

class CameraTest : public ::testing::Test {
protected:
    World world;
    // Tagged as a main camera unless the caller asks otherwise, since the choice of Camera::main()
    // depends on the tag.
    Camera* MakeCamera(const char* name, const char* tag = Camera::kMainCameraTag) {
        GameObject* go = GameObject::Create(name);
        go->setTag(tag);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToViewportMapsFrustumEdgesAndDepth) {
    Camera* cam = MakeCamera("cam");
    cam->transform()->setPosition({1, 2, 3});  // offsets must cancel out
    struct Case {
        Vector3 relative;
        Vector3 viewport;
    };
    // Each point is given relative to the camera. At depth 10 the top edge lies 10 * tan 30 above
    // the axis and maps to y = 1; the same distance below maps to y = 0.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10 * kTan30, 10}, {0.5f, 1.0f, 10}},
        {{0, -10 * kTan30, 10}, {0.5f, 0.0f, 10}},
        {{10 * kTan30 * kAspect, 0, 10}, {1.0f, 0.5f, 10}},
        {{-5 * kTan30 * kAspect, 0, 5}, {0.0f, 0.5f, 5}},
        // Behind the camera the projection mirrors; only the depth tells it apart.
        {{0, 10 * kTan30, -10}, {0.5f, 0.0f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.relative.x << "," << c.relative.y << "," << c.relative.z);
        const Vector3 point = Vector3{1, 2, 3} + c.relative;
        ExpectNear(cam->WorldToViewportPoint(point), c.viewport);
        // The way back must return the same point, also for the row with a negative depth, so the
        // sign of z has to survive both conversions.
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), point, 1e-3f);
        const Vector3 screen = cam->WorldToScreenPoint(point);
        EXPECT_NEAR(screen.x, c.viewport.x * 540.0f, 0.05f);
        EXPECT_NEAR(screen.y, c.viewport.y * 1170.0f, 0.05f);
    }
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
    Camera* cam = MakeCamera("cam");
    cam->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // left-handed: +Z turns to +X
    ExpectNear(cam->transform()->forward(), {1, 0, 0});
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
    // Its right is now -Z: a point there shows on the right half.
    EXPECT_GT(cam->WorldToViewportPoint({10, 0, -1}).x, 0.5f);
    // A point behind the camera is recognised by its negative depth, as x and y alone may look
    // like a visible point.
    EXPECT_LT(cam->WorldToViewportPoint({-10, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
    Camera* cam = MakeCamera("cam");
    // The point is at depth 0, where a plain perspective divide would divide by zero and give
    // infinity or NaN.
    const Vector3 v = cam->WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    Camera* cam = MakeCamera("cam");
    cam->transform()->setPosition({0, 5, 0});
    // (270, 585) is the centre of the 540 by 1170 screen, so the ray runs straight ahead. It
    // starts 0.3 in front of the camera, at the near plane, and not at the camera itself.
    const Ray centre = cam->ScreenPointToRay({270, 585});
    ExpectNear(centre.origin, {0, 5, 0.3f});
    ExpectNear(centre.direction, {0, 0, 1});
    const Ray top = cam->ScreenPointToRay({270, 1170});
    // The ray through the top edge rises at the half field of view.
    EXPECT_NEAR(top.direction.y / top.direction.z, kTan30, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    Camera* untagged = MakeCamera("plain", "Untagged");
    Camera* disabled = MakeCamera("off");
    disabled->setEnabled(false);
    Camera* first = MakeCamera("first");
    Camera* second = MakeCamera("second");
    (void)untagged;
    // Two cameras come earlier but do not count: one lacks the tag and the other is disabled.
    EXPECT_EQ(Camera::main(), first);
    // No world step follows, so the destroyed camera must stop being the main one at once.
    world.Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    // An inactive object rules its camera out just as a disabled component does, which leaves the
    // re-enabled one.
    second->gameObject()->SetActive(false);
    disabled->setEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);
}

// Asked per object per frame: without a main camera everything counts as shown, and a camera
// that appears is seen from the next frame on (the miss is remembered for one frame only).
TEST_F(CameraTest, MainShowsLayerFollowsTheMainCamerasMaskAndItsArrival) {
    world.Step();
    EXPECT_TRUE(Camera::MainShowsLayer(9)) << "no camera: nothing culls";
    Camera* cam = MakeCamera("late");
    cam->SetLayerVisible(9, false);
    world.Step();
    EXPECT_FALSE(Camera::MainShowsLayer(9));
    EXPECT_TRUE(Camera::MainShowsLayer(8));
    cam->SetLayerVisible(9, true);
    EXPECT_TRUE(Camera::MainShowsLayer(9)) << "the mask is read at every call";
    world.Destroy(cam->gameObject());
    world.Step();
    EXPECT_TRUE(Camera::MainShowsLayer(9));
}

TEST_F(CameraTest, CullingMaskCoversLayersZeroToThirtyOne) {
    Camera* cam = MakeCamera("cam");
    EXPECT_TRUE(cam->IsLayerVisible(0));
    EXPECT_TRUE(cam->IsLayerVisible(31));
    cam->settings.cullingMask = 0;
    cam->SetLayerVisible(7, true);
    cam->SetLayerVisible(31, true);
    EXPECT_EQ(cam->settings.cullingMask, (1u << 7) | (1u << 31));
    cam->SetLayerVisible(7, false);
    EXPECT_FALSE(cam->IsLayerVisible(7));
    // Layers outside 0 to 31 are simply not visible. They need a range check, because shifting a
    // 32-bit value by 32 or by a negative count is undefined in C++.
    EXPECT_FALSE(cam->IsLayerVisible(32));
    EXPECT_FALSE(cam->IsLayerVisible(-1));
}

}  // namespace
}  // namespace Engine
