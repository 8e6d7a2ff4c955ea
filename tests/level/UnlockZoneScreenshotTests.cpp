#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "level/GameScreenshotTest.h"
#include "level/HudBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::Vector3;
using Testing::At;
using Testing::Coverage;
using Testing::Near;

// On the tests' stand-in lobby, which has a paid corner and a tip jar.
class UnlockZoneScreenshot : public GameScreenshotTest {
protected:
    UnlockZoneScreenshot() { standInLobby = true; }
};

// The stand-in lobby after the tap to start, drawn as the app draws it (scene, then the
// interface's draw list): the lounge zone's outlined patch lies where the camera projects
// it, and its price pill with the coin floats over it.
TEST_F(UnlockZoneScreenshot, PatchAndPriceAreDrawnWhereTheCameraProjectsTheZone) {
    ASSERT_NO_FATAL_FAILURE(TapToStart());
    // Out from under the pill, which fades while it covers him.
    Engine::GameObject* porter = world().FindWithTag("Player");
    ASSERT_NE(porter, nullptr);
    porter->transform()->setPosition({6, 0, -6});
    for (int i = 0; i < 90; ++i) session->Step();
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Engine::Image shot = Frame();
    ASSERT_GT(shot.width, 0);
    Testing::SaveShot(shot, "halcyra_unlock_zone.png", "ZONE");

    Engine::GameObject* zone = world().Find("Storey 0/Unlock Zones/Lounge Corner");
    ASSERT_NE(zone, nullptr);
    const Vector3 centre = zone->transform()->position();

    // The patch's white border: the middle of its front edge and the front end of its left one
    // (2.2 × 2.2, 0.14 wide; the grey fixture stands over the rest of the left edge).
    for (Vector3 edge : {Vector3{0, 0.03f, -1.03f}, Vector3{-1.03f, 0.03f, -0.8f}}) {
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
    Engine::GameObject* coinObject = world().Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price/Coin");
    ASSERT_NE(coinObject, nullptr);
    const Engine::ScreenRect coin = coinObject->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_GT(Coverage(shot, coin, HudLook::money, 0.1f), 0.5f);
    const Vector3 over = cam->WorldToScreenPoint(centre + Vector3{0, 1.6f, 0});
    const Engine::ScreenRect pill = world()
                                        .Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price")
                                        ->GetComponent<Engine::RectTransform>()
                                        ->screenRect();
    EXPECT_NEAR(pill.x + pill.width / 2, over.x, 2.0f) << "centred over the zone";
    EXPECT_GT(pill.y + pill.height / 2, over.y) << "the pill is the upper part of the panel";
    EXPECT_GT(pill.y, cam->WorldToScreenPoint(centre).y) << "and floats above the patch";
    EXPECT_GT(Coverage(shot, pill, HudLook::ink, 0.12f), 0.04f) << "the amount in ink";
    Engine::GameObject* remaining =
        world().Find("Storey 0/Unlock Zones/Lounge Corner/Canvas/Price/Remaining");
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
}

}  // namespace
}  // namespace Halcyra::Level
