/*
 * Steps a small world by 0.25 s at a time and reads where the camera object ends up. Virtual
 * cameras only describe a wanted view; the brain on the real camera's object picks the one with
 * the highest priority and moves that object towards it, at once or over a blend. The last test
 * uses the same clock to time the two callbacks of a screen fade. Expected values follow from the
 * number of steps, so changing the clock's step changes nearly all of them.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ScreenFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

class CameraRigTest : public ::testing::Test {
protected:
    // GameObject::Create is given no world, so the world must stay declared above the objects:
    // members are initialised in the order of declaration.
    World world{std::make_unique<FixedStepClock>(0.25)};
    GameObject* camObject = GameObject::Create("Main Camera");
    Camera* camera = camObject->AddComponent<Camera>();
    CameraBrain* brain = camObject->AddComponent<CameraBrain>();

    VirtualCamera* MakeVcam(const char* name, Vector3 at, int priority) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
};

TEST_F(CameraRigTest, BlendsToTheWinnerOverTheDefaultDuration) {
    MakeVcam("main", {0, 0, 0}, 10);
    // Makes "main" live before the rival exists, so the next change has a view to blend from.
    world.Step();
    EXPECT_FLOAT_EQ(camObject->transform()->position().x, 0.0f);
    VirtualCamera* unlock = MakeVcam("unlock", {10, 0, 0}, 15);
    brain->settings.defaultBlend = 2.0f;
    world.Step();  // 0.25 s of 2: smoothstep(0.125) = 0.04296875
    // Smoothstep is t * t * (3 - 2t): with t = 0.125 that is 0.015625 * 2.75 = 0.04296875, times
    // the distance of 10.
    EXPECT_NEAR(camObject->transform()->position().x, 0.4296875f, 1e-4f);
    world.RunFrames(3);  // 1 s: half way
    EXPECT_NEAR(camObject->transform()->position().x, 5.0f, 1e-4f);
    // Eight steps since the change make 2 s, the full blend.
    world.RunFrames(4);
    EXPECT_NEAR(camObject->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), unlock);
    unlock->priority = 9;  // lowered below the main camera: back to it
    world.Step();
    // The active camera is already the new winner while the blend towards it has only begun, so
    // its name is checked and not the position.
    VirtualCamera* live = brain->ActiveVirtualCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->gameObject()->name(), "main");
}

TEST_F(CameraRigTest, FirstCustomBlendOverridesTheDefaultAndZeroCuts) {
    MakeVcam("main", {0, 0, 0}, 10);
    world.Step();
    // With a duration of 0 the next change must land on x = 4 in a single step.
    brain->SetFirstCustomBlendDuration(0.0f);
    VirtualCamera* elevator = MakeVcam("elevator", {4, 0, 0}, 20);
    world.Step();
    EXPECT_FLOAT_EQ(camObject->transform()->position().x, 4.0f);
    brain->SetFirstCustomBlendDuration(1.0f);
    // Deactivating the object takes its camera out of the contest, so "main" wins again despite
    // its lower priority.
    elevator->gameObject()->SetActive(false);
    world.RunFrames(2);  // 0.5 of 1 s
    EXPECT_NEAR(camObject->transform()->position().x, 2.0f, 1e-4f);
}

TEST_F(CameraRigTest, FollowAndLookAtTargets) {
    auto* target = GameObject::Create("porter");
    target->transform()->setPosition({3, 0, 3});
    VirtualCamera* v = MakeVcam("follow", {0, 0, 0}, 10);
    v->follow = target->transform();
    v->followOffset = {0, 10, -10};
    v->lookAt = target->transform();
    world.Step();
    // The target's position plus the offset: (3, 0, 3) + (0, 10, -10) = (3, 10, -7).
    const Vector3 p = camObject->transform()->position();
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, -7.0f, 1e-4f);
    // The middle of the viewport is (0.5, 0.5), so the camera has been turned to face the target.
    const Vector3 vp = camera->WorldToViewportPoint(target->transform()->position());
    EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
}

TEST_F(CameraRigTest, FaderActsAtFullCoverThenClears) {
    auto* fader = GameObject::Create("fader")->AddComponent<ScreenFader>();
    fader->fadeTime = 1.0f;
    double actedAt = -1, doneAt = -1;
    // The first callback runs when the screen is fully covered, the second when it is clear again.
    // Each half lasts fadeTime, so they come at 1 s and 2 s, after four and eight steps.
    fader->Fade([&] { actedAt = world.time(); }, [&] { doneAt = world.time(); });
    world.Step();
    EXPECT_FLOAT_EQ(fader->coverage(), 0.25f);
    world.RunFrames(7);
    EXPECT_DOUBLE_EQ(actedAt, 1.0);
    EXPECT_DOUBLE_EQ(doneAt, 2.0);
    EXPECT_FLOAT_EQ(fader->coverage(), 0.0f);
    EXPECT_FALSE(fader->isFading());
}

}  // namespace
}  // namespace Engine
