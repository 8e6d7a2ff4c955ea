#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "level/GameSession.h"
#include "level/HudBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixel at a screen point (y up, as the camera and the interface measure it).
Color At(const Engine::Image& image, Vector2 p) {
    return image.ColorAt(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

// The shipped lobby on a fresh start after the tap to start, drawn as the app draws it: the
// reception counter's suitcases, the lounge zone's outlined patch and the tip jar's green
// bundles each lie where the camera projects them.
TEST(EconomyLoopScreenshot, StackZoneAndPileAreDrawnWhereTheCameraProjectsThem) {
    if (!Engine::Window::IsDisplayAvailable())
        GTEST_SKIP() << "no display (the suite runs this under xvfb-run)";
    Engine::WindowSettings ws;
    ws.hidden = true;
    auto window = Engine::Window::Create(ws);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 window: " << window.error();
    auto renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
    ASSERT_TRUE(renderer) << renderer.error();

    const auto dir = std::filesystem::temp_directory_path() / "halcyra-economy-loop-shot";
    std::filesystem::remove_all(dir);
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    std::ostringstream out;
    auto session = GameSession::Open(options, out);
    ASSERT_TRUE(session) << session.error();
    GameSession& game = *session.value();
    game.Begin();
    Engine::World& world = game.world();
    while (world.time() < 3.0) game.Step();
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world);
    ASSERT_TRUE(ui.Press("UISystems/InGameUI/TapToStart"));
    for (int i = 0; i < 30; ++i) game.Step();
    // The counter holds the luggage of arriving guests: wait for the first to land on it.
    if (Engine::GameObject* stack = world.Find("Storey 0/Lobby/Reception Counter/Luggage Stack"))
        if (const auto* items = stack->GetComponent<GamePlay::ProductStack>()) {
            while (items->IsEmpty() && world.time() < 30.0) game.Step();
            for (int i = 0; i < 30; ++i) game.Step();
        }

    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->settings.pixelWidth = Engine::Screen::width();
    cam->settings.pixelHeight = Engine::Screen::height();
    Engine::UIDrawList list;
    ui.SetTextMeasurer(std::make_shared<Engine::FontTextMeasurer>(Engine::Font::DefaultBold()));
    ui.BuildDrawList(list);
    Engine::Canvas2D canvas;
    canvas.Begin(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    Engine::UIDrawResources resources;
    resources.font = [](std::string_view name) {
        return name == HudLook::kFont ? Engine::Font::DefaultBold() : Engine::Font::Default();
    };
    Engine::SubmitToCanvas2D(list, canvas, resources);
    renderer.value()->RenderFrame(world, *cam, &canvas);
    auto image = renderer.value()->ReadPixels();
    ASSERT_TRUE(image) << image.error();
    const Engine::Image& shot = image.value();
    const auto png = std::filesystem::path(::testing::TempDir()) / "halcyra_economy_loop.png";
    EXPECT_TRUE(shot.SavePng(png).ok());
    std::cout << "[ LOOP     ] " << png.string() << '\n';

    const auto onScreen = [&](Vector3 point) {
        const Vector3 s = cam->WorldToScreenPoint(point);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_TRUE(s.x >= 0 && s.x < shot.width && s.y >= 0 && s.y < shot.height) << s.x << "," << s.y;
        return Vector2{std::clamp(s.x, 0.0f, shot.width - 1.0f), std::clamp(s.y, 0.0f, shot.height - 1.0f)};
    };

    // The counter's top suitcase: the middle of its lid shows its own colour, lit.
    Engine::GameObject* counterObject = world.Find("Storey 0/Lobby/Reception Counter/Luggage Stack");
    ASSERT_NE(counterObject, nullptr);
    auto* counter = counterObject->GetComponent<GamePlay::ProductStack>();
    ASSERT_NE(counter, nullptr);
    ASSERT_FALSE(counter->IsEmpty());
    const GamePlay::StackableProduct* suitcase = counter->LastObj();
    ASSERT_NE(suitcase, nullptr);
    const Engine::Transform* wide = suitcase->transform()->Find("Model/Wide");
    ASSERT_NE(wide, nullptr);
    const auto* shell = wide->gameObject()->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(shell && shell->colorOverride);
    const Vector3 lid = suitcase->transform()->TransformPoint({0.2f, 0.45f, 0.15f});
    const Color seen = At(shot, onScreen(lid));
    EXPECT_TRUE(Near(seen, *shell->colorOverride, 0.25f))
        << "suitcase " << seen.r << " " << seen.g << " " << seen.b;

    // The lounge zone's white border, the middle of its front edge.
    Engine::GameObject* zoneObject = world.Find("Storey 0/Unlock Zones/Lounge Corner");
    ASSERT_NE(zoneObject, nullptr);
    const Vector3 zone = zoneObject->transform()->position();
    const Color edge = At(shot, onScreen(zone + Vector3{0, 0.03f, -1.03f}));
    EXPECT_TRUE(Near(edge, UnlockZoneLook::outline, 0.12f))
        << "zone " << edge.r << " " << edge.g << " " << edge.b;

    // The tip jar: the top bundle's face is the money green, and the pile's footprint is
    // mostly green bills.
    Engine::GameObject* jarObject = world.Find("Storey 0/Money Piles/Tip Jar");
    ASSERT_NE(jarObject, nullptr);
    auto* jar = jarObject->GetComponent<GamePlay::MoneyDropZone>();
    ASSERT_NE(jar, nullptr);
    const GamePlay::ProductStack* pile = jar->productStack.get();
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->CurrentObjCount(), 20);
    int green = 0;
    for (const auto& h : pile->Items()) {
        const GamePlay::StackableProduct* bundle = h.get();
        ASSERT_NE(bundle, nullptr);
        const Vector3 top = bundle->transform()->TransformPoint({0.2f, 0.2f, 0.1f});
        const Color c = At(shot, onScreen(top));
        if (c.g > c.r + 0.2f && c.g > c.b + 0.15f) ++green;
    }
    EXPECT_GE(green, 10) << "bundles whose top is seen green, of 20 (the rest are hidden behind others)";

    game.Quit();
    session.value().reset();
    renderer.value().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halcyra::Level
