/*
 * Opens a fresh game session, steps it until the ad banner is up, and checks what the player would
 * see by pixel colours and layout rectangles together. SetUp leaves behind a running session and a
 * presentation opened on its world. Each case takes a picture through Shot, which goes by way of a
 * saved file, and asks RectOf where an object should lie in it. A run that cannot open a window is
 * skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/app/Presentation.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/monetization/RwManager.h"
#include "level/GameBootstrap.h"
#include "level/GameScreenshotTest.h"
#include "level/GameSession.h"
#include "level/HudBuilder.h"

// What the ad network shows in the hotel, drawn as the window draws it: the banner strip at
// the bottom and the full-screen card of a rewarded video. Needs a display (xvfb-run).
namespace Halcyra::Level {
namespace {

using Engine::Vector2;
using Testing::At;
using Testing::Near;

class AdsScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::Window::IsDisplayAvailable())
            GTEST_SKIP() << "no display (run the suite under xvfb-run)";
        auto opened = OpenFreshGame(dir, log);
        ASSERT_TRUE(opened) << opened.error();
        session = std::move(opened.value());
        session->Begin();
        // The hotel opens after the splash; the banner loads 1.7 s later.
        while (!Engine::AdNetwork::Instance().bannerVisible() && session->world().time() < 10.0)
            session->Step();
        // The loop also ends at 10 s of game time, so this tells a loaded banner from a timeout.
        ASSERT_TRUE(Engine::AdNetwork::Instance().bannerVisible());
        session->Step();
        Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        Engine::PresentationSettings settings = GamePresentation(true);
        // The window takes the camera's pixel size, so the rectangles from RectOf can serve
        // directly as pixel areas of the picture.
        settings.width = camera->settings.pixelWidth;
        settings.height = camera->settings.pixelHeight;
        auto view = Engine::Presentation::Open(session->world(), settings);
        if (!view) GTEST_SKIP() << "no window: " << view.error();
        screen = std::move(view.value());
    }
    // Runs even when SetUp skipped or failed, so the session may be null here. The presentation
    // was opened on the session's world and goes first; the folder is removed last.
    void TearDown() override {
        screen.reset();
        if (session) session->Quit();
        session.reset();
        std::filesystem::remove_all(dir);
    }
    // Failures here do not stop the case: an unreadable picture comes back as an empty image,
    // which is why callers assert a width above 0 before they sample it.
    Engine::Image Shot(const char* name) {
        EXPECT_TRUE(screen->Draw(session->world()));
        const auto path = std::filesystem::path(::testing::TempDir()) / name;
        EXPECT_TRUE(screen->SaveScreenshot(path).ok());
        std::cout << "[ ADS      ] " << path.string() << '\n';
        auto image = Engine::Image::Load(path);
        EXPECT_TRUE(image.ok());
        return image.ok() ? image.value() : Engine::Image{};
    }
    // A missing object records a failure and yields a default rectangle, so the remaining checks
    // still run.
    Engine::ScreenRect RectOf(const char* path) {
        Engine::GameObject* go = session->world().Find(path);
        EXPECT_NE(go, nullptr) << path;
        auto* rt = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
        return rt ? rt->screenRect() : Engine::ScreenRect{};
    }
    static float Coverage(const Engine::Image& image, Engine::ScreenRect r, Engine::Color color) {
        return Testing::Coverage(image, r, color, 0.06f);
    }
    // The comparisons are strict, so touching edges do not count: a label starting at y = 125 is
    // clear of a strip from 0 to 125.
    static bool Overlap(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    const std::filesystem::path dir = TestDataDir();  // the two cases may run side by side
    std::ostringstream log;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Engine::Presentation> screen;
};

// Also used by the rewarded case, to show that the banner is hidden.
constexpr Engine::Color kBannerPaper{0.93f, 0.95f, 0.99f, 1.0f};
constexpr Engine::Color kVeil{0.04f, 0.05f, 0.10f, 1.0f};

TEST_F(AdsScreenshot, TheBannerIsAStripAtTheBottomThatCoversNoHud) {
    const Engine::Image image = Shot("halcyra_ads_banner.png");
    ASSERT_GT(image.width, 0);
    // Scale from layout units to pixels: a screen 1218 high gives 0.5, so the banner must be 125
    // pixels high.
    const float px = static_cast<float>(Engine::Screen::height()) / 2436.0f;
    const Engine::ScreenRect banner = RectOf("AdOverlay/AdNetworkOverlay/Banner");
    EXPECT_NEAR(banner.y, 0.0f, 0.5f) << "on the bottom edge";
    EXPECT_NEAR(banner.height, 250.0f * px, 0.5f);
    // Inequalities, because the strip may reach past the screen's sides but must not stop short of
    // them.
    EXPECT_LE(banner.x, 0.0f);
    EXPECT_GE(banner.x + banner.width, static_cast<float>(image.width)) << "across the whole width";
    // The paper fills the strip around its label; just above it the lobby shows.
    EXPECT_GT(Coverage(image, banner, kBannerPaper), 0.75f);
    // The band is 20 pixels high and starts 4 above the strip, which keeps the strip's edge out of
    // the count.
    EXPECT_LT(Coverage(image, {0, banner.height + 4, static_cast<float>(image.width), 20}, kBannerPaper),
              0.2f);
    for (const char* hud :
         {"UISystems/CurrencyUI", "UISystems/SettingsButton", "UISystems/InGameUI/LevelLabel",
          "UISystems/InGameUI/TapToStart/Title", "UISystems/InGameUI/TapToStart/Hint"})
        EXPECT_FALSE(Overlap(RectOf(hud), banner)) << hud << " lies under the banner";
}

// SetUp has already brought the banner up, so the missing paper colour below shows that the video
// covers it.
TEST_F(AdsScreenshot, ARewardedVideoCoversTheScreenWithItsCountdownAndCloseButton) {
    bool exists = false;
    Monetization::RwManager::Instance()->ShowRewarded("HireHelper", exists);
    ASSERT_TRUE(exists);
    // The count relies on 60 steps to the second; a change of step or video length also changes
    // the expected countdown text.
    for (int i = 0; i < 60; ++i) session->Step();  // one second in: 14 s to go
    const Engine::Image image = Shot("halcyra_ads_rewarded.png");
    ASSERT_GT(image.width, 0);
    const Engine::ScreenRect whole{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    // The veil darkens everything: no HUD white and no banner paper is left anywhere.
    EXPECT_LT(Coverage(image, whole, kBannerPaper), 0.01f);
    EXPECT_LT(Coverage(image, RectOf("UISystems/CurrencyUI"), Engine::Color{1, 1, 1, 1}), 0.05f);
    // A missing object or text component gives a readable mismatch instead of a null dereference.
    auto textOf = [this](const char* path) {
        Engine::GameObject* go = session->world().Find(path);
        Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : std::string("(missing)");
    };
    EXPECT_EQ(textOf("AdOverlay/AdNetworkOverlay/Video/Panel/Countdown"), "14 s");
    EXPECT_EQ(textOf("AdOverlay/AdNetworkOverlay/Video/Panel/Title"), "REWARDED VIDEO");
    // The orange play disc in the card, the white close button below the notch band.
    const Engine::ScreenRect play = RectOf("AdOverlay/AdNetworkOverlay/Video/Panel/Play");
    // Sampled on the vertical midline at 15 percent of the height, which is still inside the round
    // shape; a corner of its rectangle would not be.
    EXPECT_TRUE(
        Near(At(image, {play.x + play.width / 2, play.y + play.height * 0.15f}), HudLook::gear, 0.08f));
    const Engine::ScreenRect close = RectOf("AdOverlay/AdNetworkOverlay/Video/CloseButton");
    const float px = static_cast<float>(Engine::Screen::height()) / 2436.0f;
    // Heights count upwards, so y plus height is the button's top edge; the inset is in layout
    // units and needs the same scale.
    EXPECT_LE(close.y + close.height, static_cast<float>(image.height) - HudSettings{}.topSafeInset * px);
    EXPECT_GT(Coverage(image, close, Engine::Color{1, 1, 1, 1}), 0.4f);
    // A point 8 pixels from the left edge at mid-height shows that the veil reaches the side of
    // the screen.
    EXPECT_TRUE(Near(At(image, {8, static_cast<float>(image.height) / 2}), kVeil, 0.08f));
}

}  // namespace
}  // namespace Halcyra::Level
