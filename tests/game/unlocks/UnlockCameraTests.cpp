#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "game/unlocks/UnlockCamera.h"

namespace Halcyra::GamePlay::UnlockSystem {
namespace {

// The unlock camera takes the main camera's pose, wins over the follow camera (10) for the
// hold and yields again afterwards; a second call restarts the hold.
TEST(UnlockCamera, HoldsTheMainCamerasPoseForTheDurationThenYields) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.1)};
    auto* main = Engine::GameObject::Create("Main Camera");
    main->setTag(Engine::Camera::kMainCameraTag);
    main->AddComponent<Engine::Camera>();
    main->transform()->setPosition({1, 14, -9});
    main->transform()->setRotation(Engine::Quaternion::Euler(50, 0, 0));
    auto* go = Engine::GameObject::Create("CM vcam Unlock");
    auto* vcam = go->AddComponent<Engine::VirtualCamera>();
    auto* unlock = go->AddComponent<UnlockCamera>();
    EXPECT_EQ(vcam->priority, UnlockCamera::kIdlePriority);

    unlock->ActivateUnlockCam(1.0f);
    EXPECT_EQ(vcam->priority, UnlockCamera::kActivePriority);
    EXPECT_EQ(go->transform()->position(), (Engine::Vector3{1, 14, -9}));
    world.RunFor(0.6);
    unlock->ActivateUnlockCam(1.0f);  // restarts the hold
    world.RunFor(0.9);
    EXPECT_EQ(vcam->priority, UnlockCamera::kActivePriority);
    world.RunFor(0.2);
    EXPECT_EQ(vcam->priority, UnlockCamera::kIdlePriority);
    EXPECT_FALSE(unlock->IsHolding());
}

}  // namespace
}  // namespace Halcyra::GamePlay::UnlockSystem
