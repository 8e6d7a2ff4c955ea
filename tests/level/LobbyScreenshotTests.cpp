#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "level/GameScreenshotTest.h"

namespace Halcyra::Level {
namespace {

using LobbyScreenshot = GameScreenshotTest;

// Renders the lobby as the game shows it after the splash and finds the porter where the
// camera projects him.
TEST_F(LobbyScreenshot, ShowsTheLobbyAndThePorterWhereTheCameraPutsHim) {
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Engine::GameObject* porter = world().Find("Player");
    ASSERT_NE(porter, nullptr);
    // The scene alone, at the camera's own size.
    renderer->RenderFrame(world(), *cam, nullptr);
    auto image = renderer->ReadPixels();
    ASSERT_TRUE(image) << image.error();
    const Engine::Image& shot = image.value();
    ASSERT_EQ(shot.width, cam->settings.pixelWidth);

    // Not blank: the lobby floor and walls differ from the sky colour over much of the frame.
    const Engine::Color sky = renderer->settings.clearColor;
    int differing = 0, samples = 0;
    for (int y = 0; y < shot.height; y += 16)
        for (int x = 0; x < shot.width; x += 16, ++samples) {
            const Engine::Color c = shot.ColorAt(x, y);
            if (std::fabs(c.r - sky.r) + std::fabs(c.g - sky.g) + std::fabs(c.b - sky.b) > 0.1f) ++differing;
        }
    EXPECT_GT(differing, samples / 4);

    // The porter's uniform is a saturated red; lighting changes its brightness, not its hue.
    const Engine::Vector3 body = porter->transform()->position() + Engine::Vector3{0, 0.8f, 0};
    const Engine::Vector3 s = cam->WorldToScreenPoint(body);
    ASSERT_GT(s.z, 0.0f);
    const Engine::Color c = shot.ColorAt(static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
    EXPECT_GT(c.r, 0.45f) << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.r, 2.0f * c.g);
    EXPECT_GT(c.r, 2.0f * c.b);
}

}  // namespace
}  // namespace Halcyra::Level
