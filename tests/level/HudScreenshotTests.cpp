#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/GameSettings.h"
#include "game/config/RemoteConfigManager.h"
#include "level/HudBuilder.h"
#include "level/Scenes.h"
#include "support/Screenshot.h"

// The HUD of the hotel scene as the player sees it. The layout cases run headless; the
// screenshot cases need a display (CI: xvfb-run -a -s "-screen 0 1280x1280x24").
namespace Halcyra::Level {
namespace {

using Engine::Vector2;

class HotelHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zember::Ostrin::SceneManagement::GameSettings::Use(Zember::Ostrin::SceneManagement::GameSettingsSO{});
        RegisterScenes(world);
    }
    void OpenHotel(int width, int height) {
        Engine::Screen::SetSize(width, height);
        world.LoadScene(kHotelScene);
        world.RunFrames(3);
    }
    template <class T>
    T* Get(const char* path) const {
        Engine::GameObject* go = world.Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Engine::RectTransform* Rect(const char* path) const { return Get<Engine::RectTransform>(path); }
    /// Screen rectangle of an active element; empty when it is missing.
    Engine::ScreenRect ScreenRectOf(const char* path) const {
        Engine::RectTransform* rt = Rect(path);
        EXPECT_NE(rt, nullptr) << path;
        return rt ? rt->screenRect() : Engine::ScreenRect{};
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
};

// ---- layout (headless)

TEST_F(HotelHudTest, PhoneLayoutScalesWithTheScreen) {
    struct Case {
        int width, height;
    };
    // The two phones share an aspect, so every element must land on the same fractions of
    // the screen and scale with its pixel size.
    for (const Case& c : {Case{540, 1170}, Case{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        OpenHotel(c.width, c.height);
        const float px = static_cast<float>(c.height) / 2436.0f;  // pixels per canvas unit
        Engine::RectTransform* money = Rect("UISystems/CurrencyUI/PlayerMoney");
        Engine::RectTransform* gear = Rect("UISystems/SettingsButton");
        ASSERT_TRUE(money && gear);
        const Engine::ScreenRect m = money->screenRect();
        const Engine::ScreenRect g = gear->screenRect();
        // Money text: centred right of the icon, in the top strip.
        EXPECT_NEAR(m.width, 376 * px, 0.5f);
        EXPECT_NEAR(m.height, 104 * px, 0.5f);
        const float inset = HudSettings{}.topSafeInset;
        EXPECT_NEAR(m.y + m.height, c.height - (inset + 78) * px, 0.5f)
            << "top edge 78 units below the safe area";
        EXPECT_NEAR(m.x + m.width / 2, c.width / 2.0f + 62 * px, 1.0f);
        // Gear: a 132-unit button 30 units in from the right, 64 below the safe area.
        EXPECT_NEAR(g.width, 132 * px, 0.5f);
        EXPECT_NEAR(g.x + g.width, c.width - 30 * px, 0.5f);
        EXPECT_NEAR(g.y + g.height, c.height - (inset + 64) * px, 0.5f);
        // Nothing of the HUD's top bar overlaps: the gear sits right of the counter.
        const Engine::ScreenRect counter = ScreenRectOf("UISystems/CurrencyUI");
        EXPECT_GT(g.x, counter.x + counter.width);
        world.LoadScene(kSplashScene);  // the next case loads the hotel afresh
        world.Step();
    }
}

// Nothing of the HUD lies in the top safe area (a phone's notch), and the storey number
// painted on the back wall at the spawn point is on screen and under no HUD element.
TEST_F(HotelHudTest, TheHudKeepsClearOfTheNotchAndOfThePaintedStoreyNumber) {
    OpenHotel(540, 1170);
    const float px = 1170.0f / 2436.0f;
    const float safeBottom = 1170.0f - HudSettings{}.topSafeInset * px;  // y up
    const char* const elements[] = {"UISystems/CurrencyUI", "UISystems/SettingsButton",
                                    "UISystems/InGameUI/LevelLabel"};
    for (const char* path : elements) {
        const Engine::ScreenRect r = ScreenRectOf(path);
        EXPECT_LE(r.y + r.height, safeBottom + 0.5f) << path << " reaches into the top safe area";
    }

    Engine::GameObject* number = world.Find("Storey 0/Floor Number");
    ASSERT_NE(number, nullptr);
    auto* text = number->GetComponent<Engine::WorldText>();
    ASSERT_NE(text, nullptr);
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;
    // The screen box of the painted text, from the corners of its layout on the wall.
    const Engine::TextLayout& layout = text->Layout();
    ASSERT_GT(layout.width, 0.0f);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const Engine::Vector3 corner =
                number->transform()->TransformPoint({sx * layout.width, sy * layout.height, 0});
            const Engine::Vector3 s = camera->WorldToScreenPoint(corner);
            ASSERT_GT(s.z, 0.0f);
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    EXPECT_GE(x0, 0.0f);
    EXPECT_LE(x1, 540.0f);
    EXPECT_GE(y0, 0.0f);
    EXPECT_LE(y1, safeBottom) << "the number is below the safe area";
    for (const char* path : elements) {
        const Engine::ScreenRect r = ScreenRectOf(path);
        const bool overlaps = x0 < r.x + r.width && x1 > r.x && y0 < r.y + r.height && y1 > r.y;
        EXPECT_FALSE(overlaps) << path << " covers the painted storey number (" << x0 << ", " << y0 << ") - ("
                               << x1 << ", " << y1 << ")";
    }
}

TEST_F(HotelHudTest, HotelSceneShowsTheStartOverlayWithTheHandAndAClosedPanel) {
    OpenHotel(540, 1170);
    auto active = [this](const char* path) {
        Engine::GameObject* go = world.Find(path);
        return go && go->activeInHierarchy();
    };
    EXPECT_TRUE(active("UISystems/InGameUI/TapToStart"));
    EXPECT_TRUE(active("UISystems/FtueUI/JoystickFtue/Hand"));
    EXPECT_TRUE(active("UISystems/SettingsButton"));
    EXPECT_FALSE(active("UISystems/SettingsPanel"));
    EXPECT_FALSE(active("UISystems/InGameUI/SuccessPanel"));
    EXPECT_FALSE(active("UISystems/InGameUI/FailPanel"));
    EXPECT_FALSE(active("UISystems/InGameUI/DebugButton")) << "no remote debug mode";
    auto* money = Get<Engine::Text>("UISystems/CurrencyUI/PlayerMoney");
    auto* level = Get<Engine::Text>("UISystems/InGameUI/LevelLabel/LevelText");
    ASSERT_TRUE(money && level);
    EXPECT_EQ(money->text(), "$540 ") << "the first-start grant, shown at once";
    EXPECT_EQ(level->text(), "LEVEL 1");
}

// ---- pixels (needs a display)

class HudScreenshotTest : public HotelHudTest {
protected:
    void SetUp() override {
        Testing::Gpu& gpu = Testing::SharedGpu();
        if (!gpu.renderer) GTEST_SKIP() << gpu.skipReason;
        renderer = gpu.renderer.get();
        HotelHudTest::SetUp();
    }

    Engine::Image Frame() { return Testing::DrawFrame(*renderer, world, list); }

    static Engine::Color At(const Engine::Image& image, Vector2 p) { return Testing::At(image, p); }
    static bool Near(Engine::Color a, Engine::Color b, float tolerance) {
        return Testing::Near(a, b, tolerance);
    }
    static float Coverage(const Engine::Image& image, const Engine::ScreenRect& r, Engine::Color color) {
        return Testing::Coverage(image, r, color, 0.08f);
    }
    void Save(const Engine::Image& image, const char* name) { Testing::SaveShot(image, name, "HUD"); }

    Engine::Renderer* renderer = nullptr;
    Engine::UIDrawList list;
};

TEST_F(HudScreenshotTest, MoneyTextAndGearAreDrawnWhereTheLayoutPutsThem) {
    OpenHotel(540, 1170);
    const Engine::Image image = Frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 1170);
    Save(image, "halcyra_hud_lobby.png");

    // The money text: its draw command names the counter's text and lies in its rectangle,
    // and its dark glyphs cover part of the rectangle on the white pill.
    Engine::GameObject* moneyObject = world.Find("UISystems/CurrencyUI/PlayerMoney");
    ASSERT_NE(moneyObject, nullptr);
    const Engine::ScreenRect money = ScreenRectOf("UISystems/CurrencyUI/PlayerMoney");
    bool found = false;
    for (const Engine::UIDrawCommand& cmd : list.commands) {
        if (cmd.type != Engine::UIDrawCommandType::Text || cmd.sourceId != moneyObject->GetInstanceID())
            continue;
        found = true;
        std::string shown;
        for (std::size_t i = 0; i < cmd.runCount; ++i) shown += list.runs[cmd.firstRun + i].text;
        EXPECT_EQ(shown, "$540 ");
        for (std::size_t i = 0; i < cmd.runCount; ++i) {
            const Vector2 b = list.runs[cmd.firstRun + i].baseline;
            EXPECT_GE(b.x, money.x);
            EXPECT_LE(b.x, money.x + money.width);
            EXPECT_GE(b.y, money.y);
            EXPECT_LE(b.y, money.y + money.height);
        }
    }
    EXPECT_TRUE(found) << "no text command for the money counter";
    const float ink = Coverage(image, money, HudLook::ink);
    const float pill = Coverage(image, money, Engine::Color{1, 1, 1, 1});
    EXPECT_GT(ink, 0.04f) << "the digits are drawn in ink";
    EXPECT_GT(pill, 0.4f) << "on the white counter";

    // The gear: an orange disc in its rectangle (the ring inside its edge) with a white cog.
    const Engine::ScreenRect gear = ScreenRectOf("UISystems/SettingsButton");
    const Vector2 centre{gear.x + gear.width / 2, gear.y + gear.height / 2};
    for (Vector2 d : {Vector2{0, -0.42f}, Vector2{0, 0.42f}, Vector2{-0.42f, 0}, Vector2{0.42f, 0}})
        EXPECT_TRUE(
            Near(At(image, centre + Vector2{d.x * gear.width, d.y * gear.height}), HudLook::gear, 0.1f))
            << "orange ring at " << d.x << "," << d.y;
    EXPECT_GT(Coverage(image, gear, Engine::Color{1, 1, 1, 1}), 0.15f) << "the white cog";
    // Just outside the button the lobby shows, not orange.
    EXPECT_FALSE(Near(At(image, {gear.x - 6, centre.y}), HudLook::gear, 0.1f));
}

TEST_F(HudScreenshotTest, OpenSettingsPanelShowsItsRows) {
    OpenHotel(540, 1170);
    ASSERT_TRUE(Engine::UIEventSystem::For(world).Press("UISystems/SettingsButton"));
    world.RunFor(0.5);
    const Engine::Image image = Frame();
    Save(image, "halcyra_hud_settings.png");
    for (const char* row :
         {"UISystems/SettingsPanel/VibrationToggle", "UISystems/SettingsPanel/JoystickToggle"}) {
        const Engine::ScreenRect r = ScreenRectOf(row);
        EXPECT_GT(Coverage(image, r, HudLook::row), 0.3f) << row;
    }
    const Engine::ScreenRect restore = ScreenRectOf("UISystems/SettingsPanel/RestoreButton");
    EXPECT_GT(Coverage(image, restore, HudLook::restore), 0.4f);
}

}  // namespace
}  // namespace Halcyra::Level
