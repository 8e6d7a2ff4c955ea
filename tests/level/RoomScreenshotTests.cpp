/*
 * Renders one frame of a running game into a hidden window, reads the pixels back and checks
 * colours where the camera projects parts of a room. The session itself runs headless, while the
 * test owns the window, renderer, canvas and interface draw list. The camera's pixel size and the
 * canvas must match the screen before the frame is drawn, since projected points are then used
 * directly as positions in the image. The draw list outlives the frame so that the room number can
 * also be checked as text.
 */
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
#include "game/core/StoreyLayers.h"
#include "game/floors/FloorManager.h"
#include "game/rooms/Room.h"
#include "level/GameSession.h"
#include "level/HudBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/RoomBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Compares channel by channel, so the tolerance is the largest difference allowed in any one of
// them, not a sum. Alpha is ignored.
bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixel at a screen point (y up, as the camera and the interface measure it).
Color At(const Engine::Image& image, Vector2 p) {
    // Image rows run downwards, so y is flipped: in an image 1170 high, y 0 reads row 1169 and y
    // 1169 reads row 0. Fractions are cut off, not rounded.
    return image.ColorAt(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

// Share of the rectangle's pixels that are near the colour, from 0 to 1. Edges are cut to whole
// pixels with the far one left out: x 10.6 and width 4 give columns 10 to 13. The rectangle is not
// clipped to the image, so callers pass one that lies on it.
float Coverage(const Engine::Image& image, const Engine::ScreenRect& r, Color color, float tolerance) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total)
            if (Near(At(image, {static_cast<float>(x), static_cast<float>(y)}), color, tolerance)) ++hits;
    // A rectangle that covers no whole pixel gives 0 instead of a division by zero, so a "greater
    // than" check on it fails.
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The porter put on storey 1 beside room 01 (free, so open at the start): the room's blue
// blanket and white pillows are drawn where the camera projects them, and its plate with the
// number floats over the door in the plate's colour.
TEST(RoomScreenshot, RoomAndPlateAreDrawnWhereTheCameraProjectsThem) {
    if (!Engine::Window::IsDisplayAvailable())
        GTEST_SKIP() << "no display (the suite runs this under xvfb-run)";
    Engine::WindowSettings ws;
    ws.hidden = true;
    auto window = Engine::Window::Create(ws);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 window: " << window.error();
    // Needs the window first, since the OpenGL functions are looked up through it. A missing
    // window skips the test, but a renderer that cannot start on an existing one fails it.
    auto renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
    ASSERT_TRUE(renderer) << renderer.error();

    const auto dir = std::filesystem::temp_directory_path() / "halcyra-room-shot";
    // The folder name is fixed, so data left by an earlier run is cleared to make the game start
    // fresh.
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
    Engine::GameObject* porter = world.Find("Player");
    ASSERT_NE(porter, nullptr);
    porter->transform()->setPosition({3.2f, HotelLevel::Current()->Elevation(1), -0.6f});
    // Moving the transform does not set the current storey by itself; these steps let the game
    // work it out, and the assertion on currentFloor confirms that it did.
    for (int i = 0; i < 90; ++i) game.Step();
    const auto* floors = GamePlay::FloorSystem::FloorManager::Instance();
    ASSERT_NE(floors, nullptr);
    ASSERT_EQ(floors->currentFloor, 1) << "the porter stands on storey 1";

    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Put there without climbing, he passed no stair switch: show his storey as the stairs would.
    cam->settings.cullingMask = GamePlay::FloorSystem::StoreyLayers::CameraMask(1);
    // WorldToScreenPoint must answer in the same pixels as the image read back, or the samples
    // below would land in the wrong places.
    cam->settings.pixelWidth = Engine::Screen::width();
    cam->settings.pixelHeight = Engine::Screen::height();
    Engine::UIDrawList list;
    // Set before the list is built, and with the same bold font that the resolver below returns
    // for the HUD's font name, so text is measured and drawn alike.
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
    // Saved outside the data folder, which is deleted at the end, and before the colour checks, so
    // a failing run still leaves its picture.
    const auto png = std::filesystem::path(::testing::TempDir()) / "halcyra_room.png";
    EXPECT_TRUE(shot.SavePng(png).ok());
    std::cout << "[ ROOM     ] " << png.string() << '\n';

    Engine::GameObject* roomObject = world.Find("Room 101");
    ASSERT_NE(roomObject, nullptr);
    ASSERT_TRUE(roomObject->activeInHierarchy());
    Engine::Transform* frame = roomObject->transform();
    // Takes a point in the room's own space through world and screen space to a pixel, so the
    // samples hold wherever the room is placed. A positive z means that the point is in front of
    // the camera. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    auto pixel = [&](Vector3 local) {
        const Vector3 s = cam->WorldToScreenPoint(frame->TransformPoint(local));
        EXPECT_GT(s.z, 0.0f);
        EXPECT_TRUE(s.x >= 0 && s.x < shot.width && s.y >= 0 && s.y < shot.height) << s.x << "," << s.y;
        return At(shot, {s.x, s.y});
    };
    // The blanket (#5E8FD6) in the key light: clearly blue.
    const Color blanket = pixel({1.2f, 0.67f, 0.3f});
    // Tests the gap between channels, not an exact colour, because lighting changes brightness.
    // Unlit, the blanket has blue 0.84 and red 0.37, a gap of 0.47; if light dimmed both alike,
    // the check would hold down to about 43 percent.
    EXPECT_GT(blanket.b, blanket.r + 0.2f) << blanket.r << " " << blanket.g << " " << blanket.b;
    // The right pillow's outer end (the plate floats over the middle of the bed's head): near white.
    const Color pillow = pixel({1.5f, 0.8f, 2.1f});
    // Taking the smallest channel rules out a bright but tinted colour: the blanket, with red at
    // 0.37 unlit, would fail here.
    EXPECT_GT(std::min({pillow.r, pillow.g, pillow.b}), 0.75f)
        << pillow.r << " " << pillow.g << " " << pillow.b;

    Engine::Transform* plateTransform = frame->Find("Plate/Background");
    ASSERT_NE(plateTransform, nullptr);
    Engine::GameObject* plate = plateTransform->gameObject();
    const Engine::ScreenRect rect = plate->GetComponent<Engine::RectTransform>()->screenRect();
    // The threshold is well below 1 because the white number also takes up part of the rectangle.
    EXPECT_GT(Coverage(shot, rect, RoomLook::available, 0.1f), 0.4f) << "the plate's pill";
    const Vector3 door = cam->WorldToScreenPoint(frame->Find("Door")->position());
    // Allows the plate's centre to be off by one plate width to either side: a plate 60 pixels
    // wide may sit up to 60 pixels from the door.
    EXPECT_NEAR(rect.x + rect.width / 2, door.x + 0.0f, rect.width) << "over the door";
    // Screen y grows upwards and rect.y is the lower edge, so the whole plate has to be higher
    // than the door's position.
    EXPECT_GT(rect.y, door.y) << "above the door's foot";
    EXPECT_GT(Coverage(shot, rect, Color::White(), 0.1f), 0.03f) << "the number in white";
    Engine::Transform* numberTransform = frame->Find("Plate/Background/Number");
    ASSERT_NE(numberTransform, nullptr);
    Engine::GameObject* number = numberTransform->gameObject();
    bool found = false;
    // White pixels alone do not prove which number is drawn, so the text command is found by the
    // id of the object that issued it. Its text may be split into runs, which are joined before
    // comparing; only the first three characters count.
    for (const Engine::UIDrawCommand& cmd : list.commands) {
        if (cmd.type != Engine::UIDrawCommandType::Text || cmd.sourceId != number->GetInstanceID()) continue;
        std::string shown;
        for (std::size_t i = 0; i < cmd.runCount; ++i) shown += list.runs[cmd.firstRun + i].text;
        EXPECT_EQ(shown.substr(0, 3), "101");
        found = true;
    }
    // Without this, a list holding no command for the number would pass, since the comparison in
    // the loop would never run.
    EXPECT_TRUE(found) << "the room number is drawn";

    // The session ends before the renderer, and the renderer is released while the window still
    // exists, as its OpenGL resources need the window's context. The folder goes last, once the
    // game is closed.
    game.Quit();
    session.value().reset();
    renderer.value().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halcyra::Level
