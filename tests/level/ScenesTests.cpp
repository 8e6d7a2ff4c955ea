/*
 * Takes the registered scenes from the splash to the hotel in a world driven by a 1/60 s
 * fixed-step clock, so scene times are counted in steps. The fixture resets the settings and the
 * static scene event, registers the scenes and notes the world time at which the hotel first
 * loads. Each test either loads the first scene and advances the world, or compares the built-in
 * scene list with what was registered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameController.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/GameSettings.h"
#include "framework/scenes/SplashLoadingScreen.h"
#include "framework/ui/CurrencyUI.h"
#include "level/Scenes.h"

namespace Halcyra::Level {
namespace {

using Zember::Ostrin::SceneManagement::GameManager;
using Zember::Ostrin::SceneManagement::GameSettings;
using Zember::Ostrin::SceneManagement::GameSettingsSO;

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event is static and outlives a test, so listeners left by an earlier one would be
        // called here too.
        GameManager::OnGameSceneLoaded.Clear();
        // The built-in scene list, whatever the settings asset of the checkout holds.
        GameSettings::Use(GameSettingsSO{});
        RegisterScenes(world);
        // The `!hotelAt` check keeps the time of the first hotel load; a later reload must not
        // move it.
        world.sceneLoaded.Add(this, [this](Engine::Scene& s, Engine::LoadSceneMode) {
            if (s.name() == kHotelScene && !hotelAt) hotelAt = world.time();
        });
    }
    // Listeners may capture a test's locals by reference, as `gameScenes` is, so none may outlive
    // the test.
    void TearDown() override { GameManager::OnGameSceneLoaded.Clear(); }
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    std::optional<double> hotelAt;
};

TEST_F(ScenesTest, SplashLastsTwoSecondsThenTheHotelStarts) {
    int gameScenes = 0;
    GameManager::OnGameSceneLoaded.Add(this, [&] { ++gameScenes; });
    world.LoadScene(kFirstScene);
    ASSERT_NE(world.FindFirstObjectByType<Zember::Ostrin::SceneManagement::SplashLoadingScreen>(), nullptr);
    // The two runs bracket the change: at 1.95 s the splash is still active, and by 2.15 s the
    // hotel must have loaded, no earlier than 2.0 s.
    world.RunFor(1.95);
    EXPECT_EQ(world.GetActiveScene()->name(), kSplashScene);
    world.RunFor(0.2);
    ASSERT_TRUE(hotelAt);
    EXPECT_GE(*hotelAt, 2.0);
    EXPECT_EQ(world.GetActiveScene()->name(), kHotelScene);
    EXPECT_EQ(gameScenes, 1);
    world.Step();  // the hotel's objects start

    EXPECT_NE(Engine::Camera::main(), nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Zember::Ostrin::Analytics::AnalyticsManager::Instance(), nullptr);
    EXPECT_TRUE(Zember::Ostrin::PlayerPrefKeys::IsGameStarted());
    const int balance = Zember::Ostrin::Economy::GameEconomy::PlayerMoney();
    EXPECT_EQ(balance, Zember::Ostrin::Economy::GameEconomy::DefaultBalance() + 200);
    EXPECT_EQ(Zember::Ostrin::UI::Currency::CurrencyUI::Instance()->MoneyText(), "$540 ");
}

TEST_F(ScenesTest, EveryListedSceneOfTheBuiltInListIsRegistered) {
    const auto lists = Zember::Ostrin::SceneManagement::SceneLoadSettingsSO::Default();
    EXPECT_TRUE(world.HasScene(lists.splashScene.SceneName()));
    EXPECT_TRUE(world.HasScene(lists.loadingScene.SceneName()));
    for (const auto& s : lists.gameSceneList) EXPECT_TRUE(world.HasScene(s.SceneName())) << s.path;
    for (const auto& s : lists.tutorialScenes) EXPECT_TRUE(world.HasScene(s.SceneName())) << s.path;
}

TEST_F(ScenesTest, LaterLevelsThroughTheLoadingSceneStayInTheHotel) {
    world.LoadScene(kFirstScene);
    world.RunFor(2.5);
    Zember::Ostrin::PlayerPrefKeys::SetCurrentLevel(7);
    // After 2.5 s the hotel is up, so the manager exists to be asked for level 7. Exactly one
    // loaded scene at the end shows that no loading scene stayed behind beside the hotel.
    GameManager::Instance()->LoadCurrentLevelScene(true);
    world.RunFrames(4);
    EXPECT_EQ(world.GetActiveScene()->name(), kHotelScene);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

}  // namespace
}  // namespace Halcyra::Level
