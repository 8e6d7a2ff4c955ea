#include <gtest/gtest.h>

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
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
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

float Coverage(const Engine::Image& image, const Engine::ScreenRect& r, Color color, float tolerance) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total)
            if (Near(At(image, {static_cast<float>(x), static_cast<float>(y)}), color, tolerance)) ++hits;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The shipped lobby after the tap to start, drawn as the app draws it (scene, then the
// interface's draw list): the lounge zone's outlined patch lies where the camera projects
// it, and its price pill with the coin floats over it.
TEST(UnlockZoneScreenshot, PatchAndPriceAreDrawnWhereTheCameraProjectsTheZone) {
    if (!Engine::Window::IsDisplayAvailable())
        GTEST_SKIP() << "no display (the suite runs this under xvfb-run)";
    Engine::WindowSettings ws;
    ws.hidden = true;
    auto window = Engine::Window::Create(ws);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 window: " << window.error();
    auto renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
    ASSERT_TRUE(renderer) << renderer.error();

    const auto dir = std::filesystem::temp_directory_path() / "halcyra-unlock-zone-shot";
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
    const auto png = std::filesystem::path(::testing::TempDir()) / "halcyra_unlock_zone.png";
    EXPECT_TRUE(shot.SavePng(png).ok());
    std::cout << "[ ZONE     ] " << png.string() << '\n';

    Engine::GameObject* zone = world.Find("Storey 0/Unlock Zones/Lounge Corner");
    ASSERT_NE(zone, nullptr);
    const Vector3 centre = zone->transform()->position();

    // The patch's white border: the middle of its front and left edges (2.2 × 2.2, 0.14 wide).
    for (Vector3 edge : {Vector3{0, 0.03f, -1.03f}, Vector3{-1.03f, 0.03f, 0}}) {
        const Vector3 s = cam->WorldToScreenPoint(centre + edge);
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x >= 0 && s.x < shot.width && s.y >= 0 && s.y < shot.height) << s.x << "," << s.y;
        const Color c = At(shot, {s.x, s.y});
        EXPECT_TRUE(Near(c, UnlockZoneLook::outline, 0.12f))
            << "edge " << edge.x << "," << edge.z << ": " << c.r << " " << c.g << " " << c.b;
    }
    // Inside the border the floor shows through the faint fill: not white.
    const Vector3 inside = cam->WorldToScreenPoint(centre + Vector3{0.5f, 0.01f, -0.5f});
    EXPECT_FALSE(Near(At(shot, {inside.x, inside.y}), UnlockZoneLook::outline, 0.05f));

    // The price pill floats over the patch: its coin is green, its text is the price.
    Engine::GameObject* coinObject = world.Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price/Coin");
    ASSERT_NE(coinObject, nullptr);
    const Engine::ScreenRect coin = coinObject->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_GT(Coverage(shot, coin, HudLook::money, 0.1f), 0.5f);
    const Vector3 over = cam->WorldToScreenPoint(centre + Vector3{0, 1.6f, 0});
    const Engine::ScreenRect pill = world.Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price")
                                        ->GetComponent<Engine::RectTransform>()
                                        ->screenRect();
    EXPECT_NEAR(pill.x + pill.width / 2, over.x, 2.0f) << "centred over the zone";
    EXPECT_GT(pill.y + pill.height / 2, over.y) << "the pill is the upper part of the panel";
    EXPECT_GT(pill.y, cam->WorldToScreenPoint(centre).y) << "and floats above the patch";
    EXPECT_GT(Coverage(shot, pill, HudLook::ink, 0.12f), 0.04f) << "the amount in ink";
    Engine::GameObject* remaining = world.Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price/Remaining");
    ASSERT_NE(remaining, nullptr);
    bool found = false;
    for (const Engine::UIDrawCommand& cmd : list.commands) {
        if (cmd.type != Engine::UIDrawCommandType::Text || cmd.sourceId != remaining->GetInstanceID())
            continue;
        std::string shown;
        for (std::size_t i = 0; i < cmd.runCount; ++i) shown += list.runs[cmd.firstRun + i].text;
        EXPECT_EQ(shown, "$200 ");
        found = true;
    }
    EXPECT_TRUE(found) << "the remaining amount is drawn";

    game.Quit();
    session.value().reset();
    renderer.value().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halcyra::Level
