#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameConfigsSO.h"
#include "framework/scenes/GameController.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/GameSettings.h"
#include "framework/scenes/LevelManager.h"
#include "framework/scenes/RestartScene.h"
#include "framework/scenes/SplashLoadingScreen.h"
#include "framework/ui/CurrencyUI.h"

namespace Zember::Ostrin::SceneManagement {
namespace {

using Analytics::AnalyticsManager;
using Engine::AnalyticsEventKind;
using Engine::FixedStepClock;
using Engine::GameObject;
using Engine::PublisherSdk;
using Engine::World;

// Starts from the default settings so that the splash and loading references stay usable while the
// two level lists are replaced. A short name such as G0 becomes Scenes/G0.scene, which SceneName
// turns back into G0.
SceneLoadSettingsSO MakeLists(std::vector<std::string> tutorials, std::vector<std::string> games) {
    SceneLoadSettingsSO s = SceneLoadSettingsSO::Default();
    s.tutorialScenes.clear();
    s.gameSceneList.clear();
    for (auto& t : tutorials) s.tutorialScenes.push_back({"Scenes/" + t + ".scene"});
    for (auto& g : games) s.gameSceneList.push_back({"Scenes/" + g + ".scene"});
    return s;
}

// The flow on the built-in settings (the settings asset aside).
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override { GameSettings::Use(GameSettingsSO{}); }
};

// With T tutorials, levels 1 to T take the tutorial scenes in order, and a later level takes game
// scene (level - T - 1) modulo the list size. For T = 1 and level 5 that is 3 mod 3 = 0, so G0
// comes round again. Levels below 1 are treated as level 1.
TEST(LevelSceneRule, TutorialScenesFirstThenTheGameListCycles) {
    struct Case {
        int tutorials;
        int level;
        const char* scene;  // nullptr: no scene
    };
    const Case cases[] = {
        {1, 1, "T0"},  {1, 2, "G0"}, {1, 3, "G1"}, {1, 4, "G2"}, {1, 5, "G0"}, {1, 8, "G0"},
        {0, 1, "G0"},  {0, 3, "G2"}, {0, 4, "G0"}, {1, 0, "T0"},  // a damaged store counts as level 1
        {0, -7, "G0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tutorials;
        for (int i = 0; i < c.tutorials; ++i) tutorials.push_back("T" + std::to_string(i));
        const SceneLoadSettingsSO lists = MakeLists(tutorials, {"G0", "G1", "G2"});
        const SceneReference* scene = GameManager::LevelScene(lists, c.level);
        // Stops the test here on null, since the next line dereferences the pointer.
        ASSERT_NE(scene, nullptr) << "T=" << c.tutorials << " level " << c.level;
        EXPECT_EQ(scene->SceneName(), c.scene) << "T=" << c.tutorials << " level " << c.level;
    }
    // With no game scenes the cycle has length zero, so the lookup has to answer null before it
    // takes a remainder. Level 1 still works because the tutorial list covers it.
    const SceneLoadSettingsSO noGames = MakeLists({"T0"}, {});
    EXPECT_NE(GameManager::LevelScene(noGames, 1), nullptr);
    EXPECT_EQ(GameManager::LevelScene(noGames, 2), nullptr) << "past the tutorial an empty list has nothing";
}

// The name is what a world registers and finds scenes by. Both slash kinds separate folders, a dot
// in a folder name such as dir.v2 is not an extension, and a leading dot belongs to the name, so
// .hidden stays whole.
TEST(SceneReferenceName, IsTheFileNameWithoutExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Scenes/Splash.scene", "Splash"},
        {"GameScene1", "GameScene1"},
        {"Assets\\Scenes\\Hotel.unity", "Hotel"},
        {"dir.v2/Level.scene", "Level"},
        {"Scenes/.hidden", ".hidden"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(SceneReference{path}.SceneName(), name) << path;
}

// A wrong field costs one warning and falls back to its default, while its neighbours are still
// read. One capture spans the whole test, so its record count is cumulative.
TEST(GameSettingsReading, IsTolerantOfMissingAndMistypedFields) {
    Engine::LogCapture log;
    const GameSettingsSO empty = GameSettingsSO::FromJson(nlohmann::json::object());
    ASSERT_TRUE(empty.SelectedSceneLoadSettings);
    EXPECT_EQ(empty.SelectedSceneLoadSettings->gameSceneList.at(0).SceneName(), "GameScene1");
    EXPECT_EQ(empty.SelectedSceneLoadSettings->splashScene.SceneName(), "Splash");
    EXPECT_FALSE(empty.IsUsingLevelScene);
    EXPECT_TRUE(empty.IsDebugBuild);
    EXPECT_TRUE(log.Records().empty()) << "absent fields are not worth a warning";

    // An explicit null differs from an absent field: absent gives the default lists, null gives no
    // lists.
    const GameSettingsSO none =
        GameSettingsSO::FromJson(nlohmann::json::parse(R"({"SelectedSceneLoadSettings": null})"));
    EXPECT_FALSE(none.SelectedSceneLoadSettings);

    const GameSettingsSO mixed = GameSettingsSO::FromJson(nlohmann::json::parse(R"({
        "RemoteConfigTimeout": 3,
        "IsUsingLevelScene": "yes",
        "IsDebugBuild": false,
        "SelectedSceneLoadSettings": {
            "tutorialScenes": ["Scenes/Tutorial.scene"],
            "gameSceneList": ["Scenes/A.scene", 5, "Scenes/B.scene"],
            "loadingScene": 12,
            "otherScenes": "Scenes/X.scene"
        }})"));
    ASSERT_TRUE(mixed.SelectedSceneLoadSettings);
    const SceneLoadSettingsSO& s = *mixed.SelectedSceneLoadSettings;
    // The text "yes" is not converted to true; the field keeps its default.
    EXPECT_FALSE(mixed.IsUsingLevelScene);
    EXPECT_FALSE(mixed.IsDebugBuild);
    // The number 5 is dropped from the list without leaving a gap, so B moves up to index 1.
    ASSERT_EQ(s.gameSceneList.size(), 2u);
    EXPECT_EQ(s.gameSceneList[1].SceneName(), "B");
    EXPECT_EQ(s.tutorialScenes.at(0).SceneName(), "Tutorial");
    EXPECT_EQ(s.loadingScene.SceneName(), "Loading");
    // A lone string is not accepted as a list of one entry.
    EXPECT_TRUE(s.otherScenes.empty());
    // The total also shows that the explicit null above was read without a warning.
    EXPECT_EQ(log.Records().size(), 4u);  // IsUsingLevelScene, entry 5, loadingScene, otherScenes
}

TEST(GameSettingsReading, MissingAssetReadsAsNoSettings) {
    // The resource root is shared by the process, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which do not return early, so the restore is reached when one
    // of them fails.
    const std::filesystem::path saved = Engine::Resources::root();
    const auto emptyDir = std::filesystem::temp_directory_path() / "halcyra_no_resources";
    std::filesystem::create_directories(emptyDir);
    Engine::Resources::SetRoot(emptyDir);
    // Drops settings cached from the real root; without it the accessors could still answer from
    // the earlier asset.
    GameSettings::Reload();
    Engine::LogCapture log;
    EXPECT_EQ(GameSettings::GameSettingsSo(), nullptr);
    EXPECT_EQ(GameSettings::SelectedSceneLoadSettings(), nullptr);
    EXPECT_FALSE(GameSettings::IsUsingLevelScene());
    // Without settings this is false, although a default settings object says true. A build with
    // no asset therefore does not count as a debug build.
    EXPECT_FALSE(GameSettings::IsDebugBuild());
    EXPECT_EQ(log.Records().size(), 1u) << "logged once, not per access";
    // The root goes back before the reload, so that the next read finds the real asset.
    Engine::Resources::SetRoot(saved);
    GameSettings::Reload();
}

TEST(GameConfigsReading, BuildInformationAsset) {
    auto configs = GameConfigsSO::Load();
    // Load gives either a value or an error, so the test must stop here before value() is used.
    ASSERT_TRUE(configs) << configs.error();
    EXPECT_EQ(configs.value().companyName, "Zember");
    EXPECT_EQ(configs.value().productName, "Halcyra");
    EXPECT_EQ(configs.value().version, "0.1.0");
    EXPECT_EQ(configs.value().buildNo, 1);
}

// Completing sets the current level to current + 1 and raises the reached level only if that is
// higher. From 2/5 the counters go to 3/5, from 3/3 to 4/4. The start event carries the reached
// level and the completion event the level just played, so 2/5 reports 5 and then 2.
TEST_F(SceneFlowTest, StartAndCompleteMoveTheCountersAndReport) {
    struct Case {
        int current, reached;
        std::optional<int> score;
        int expectCurrent, expectReached;
    };
    const Case cases[] = {
        {3, 3, std::nullopt, 4, 4},
        {2, 5, std::nullopt, 3, 5},
        {1, 1, 120, 2, 2},
    };
    for (const Case& c : cases) {
        // The cases share one event list, and the check for exactly two events needs it empty at
        // the start of each.
        PublisherSdk::ClearEvents();
        PlayerPrefKeys::SetCurrentLevel(c.current);
        PlayerPrefKeys::SetReachedLevel(c.reached);
        int completes = 0;
        LevelManager::LevelComplete.Add(this, [&] { ++completes; });
        LevelManager::StartLevel();
        EXPECT_TRUE(LevelManager::IsLevelPlaying());
        LevelManager::InitLevelComplete(c.score);
        // The lambda refers to this iteration's counter, so it has to go before the next case
        // raises the event.
        LevelManager::LevelComplete.RemoveAllOf(this);
        EXPECT_FALSE(LevelManager::IsLevelPlaying());
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), c.expectCurrent) << c.current << "/" << c.reached;
        EXPECT_EQ(PlayerPrefKeys::ReachedLevel(), c.expectReached) << c.current << "/" << c.reached;

        const auto events = PublisherSdk::Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, AnalyticsEventKind::LevelStarted);
        EXPECT_EQ(events[0].level, c.reached);
        EXPECT_EQ(events[1].kind, AnalyticsEventKind::LevelCompleted);
        // This is the level before the increment: for 3/3 the event says 3 although the counter
        // already reads 4.
        EXPECT_EQ(events[1].level, c.current);
        // Without a score the parameter is left out altogether, so it cannot be mistaken for a
        // score of 0.
        EXPECT_EQ(events[1].params.Has("score"), c.score.has_value());
        if (c.score) {
            EXPECT_EQ(std::get<int>(*events[1].params.Find("score")), *c.score);
        }
    }
}

// A failure is reported under the reached level, here 6, not under the replayed level 2, and
// neither counter moves.
TEST_F(SceneFlowTest, FailReportsTheReachedLevelAndLeavesTheCounters) {
    PlayerPrefKeys::SetCurrentLevel(2);
    PlayerPrefKeys::SetReachedLevel(6);
    int fails = 0;
    LevelManager::LevelFail.Add(this, [&] { ++fails; });
    LevelManager::StartLevel();
    LevelManager::InitLevelFail(9);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(LevelManager::IsLevelPlaying());
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 2);
    EXPECT_EQ(PlayerPrefKeys::ReachedLevel(), 6);
    const auto events = PublisherSdk::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, AnalyticsEventKind::LevelFailed);
    EXPECT_EQ(events[1].level, 6);
    EXPECT_EQ(std::get<int>(*events[1].params.Find("score")), 9);
}

// The playing flag is the guard: while it is set, a further StartLevel raises no event and sends
// no analytics. Completion clears the flag, so the third call counts as a new start.
TEST_F(SceneFlowTest, StartingTheLevelThatIsPlayingDoesNothing) {
    // The overlay tap and the first joystick touch both start level 1.
    int starts = 0;
    LevelManager::LevelStart.Add(this, [&] { ++starts; });
    LevelManager::StartLevel();
    LevelManager::StartLevel();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(PublisherSdk::Events().size(), 1u);
    // A completed level may be followed by the next start at once.
    LevelManager::InitLevelComplete();
    LevelManager::StartLevel();
    LevelManager::LevelStart.RemoveAllOf(this);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(LevelManager::IsLevelPlaying());
}

// A small world with a splash, a loading scene and a level scene.
class FlowWorldTest : public SceneFlowTest {
protected:
    // The three scene names match the defaults in the settings, so the flow finds its splash,
    // loading and level scene without lists of its own. Each builder adds just the objects the
    // flow needs.
    explicit FlowWorldTest(double step = 1.0 / 60.0) : world(std::make_unique<FixedStepClock>(step)) {
        world.RegisterScene("Splash", [](Engine::Scene&) {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        });
        world.RegisterScene("Loading", [](Engine::Scene&) { GameObject::Create("LoadingScreen"); });
        world.RegisterScene("GameScene1", [](Engine::Scene&) {
            GameObject* hud = GameObject::Create("CurrencyUI");
            hud->AddComponent<UI::Currency::CurrencyUI>();
            GameObject::Create("GameController")->AddComponent<GameController>();
        });
        // Notes each load with its simulated time, so tests can check when a scene arrived as well
        // as whether it did.
        world.sceneLoaded.Add(this, [this](Engine::Scene& s, Engine::LoadSceneMode) {
            loads.push_back({s.name(), world.time()});
        });
    }
    struct Load {
        std::string scene;
        double time;
    };
    // Gives the first load of the scene; a reload does not change the answer. Empty means it has
    // not loaded so far, and tests use that as a plain yes or no.
    std::optional<double> LoadTimeOf(const std::string& scene) const {
        for (const Load& l : loads)
            if (l.scene == scene) return l.time;
        return std::nullopt;
    }
    World world;
    std::vector<Load> loads;
};

// With the SDK ready at once, the minimum splash time of two seconds alone decides when the level
// loads.
TEST_F(FlowWorldTest, SplashLoadsTheLevelAboutTwoSecondsAfterStartWhenTheSdkIsReady) {
    PublisherSdk::MarkReady();
    int purchaseSetups = 0;
    AnalyticsManager::InAppPurchaseSetup = [&] { ++purchaseSetups; };
    world.LoadScene("Splash");
    world.RunFor(1.9);
    EXPECT_FALSE(LoadTimeOf("GameScene1"));
    EXPECT_EQ(purchaseSetups, 1) << "set up right after the SDK wait";
    world.RunFor(0.5);
    const auto at = LoadTimeOf("GameScene1");
    ASSERT_TRUE(at);
    // 2 s (to a frame of float rounding), then one frame of the routine and two of the load.
    EXPECT_GE(*at, 2.0);
    // Six frames at 1/60 s allow 0.1 s of slack, so the load must land between 2.0 and 2.1 s.
    EXPECT_LE(*at, 2.0 + 6.0 / 60.0);
    EXPECT_EQ(purchaseSetups, 1);
    EXPECT_NE(GameManager::Instance(), nullptr) << "the managers survive the load";
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_FALSE(AnalyticsManager::Instance()->IsStartingUp());
}

// The SDK wait and the two-second minimum run side by side, so the longer one decides: 3 s here.
// Added together they would give 5 s, past the end of this 4 s run.
TEST_F(FlowWorldTest, SlowSdkDelaysTheLevelWithoutAddingTheMinimumTime) {
    PublisherSdk::SetReadyDelay(3.0f);
    world.LoadScene("Splash");
    world.RunFor(4.0);
    const auto at = LoadTimeOf("GameScene1");
    ASSERT_TRUE(at);
    EXPECT_GE(*at, 3.0);
    EXPECT_LE(*at, 3.0 + 6.0 / 60.0);
}

// A step of 0.25 s keeps the long timeout test cheap: 998 s take 3992 steps instead of 59880 at
// 1/60 s.
class CoarseFlowWorldTest : public FlowWorldTest {
protected:
    CoarseFlowWorldTest() : FlowWorldTest(0.25) {}
};

// An SDK that stays unready must not lock the player on the splash. The wait is given up and the
// level loads between 998 and 1000 s.
TEST_F(CoarseFlowWorldTest, SdkThatNeverGetsReadyTimesOut) {
    PublisherSdk::SetReadinessCondition([] { return false; });
    world.LoadScene("Splash");
    world.RunFor(998.0);
    EXPECT_FALSE(LoadTimeOf("GameScene1"));
    world.RunFor(2.0);
    EXPECT_TRUE(LoadTimeOf("GameScene1"));
}

// Follows one load frame by frame, without a loading scene. The two steps finish long before the
// splash's own timed load could interfere.
TEST_F(FlowWorldTest, GameManagerHoldsActivationBackUntilTheLoadIsReady) {
    world.LoadScene("Splash");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->LoadCurrentLevelScene(false);
    EXPECT_EQ(gm->asyncOperation(), nullptr) << "the routine first waits for the next frame";
    world.Step();  // asks for the load, held back
    auto op = gm->asyncOperation();
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->allowSceneActivation);
    EXPECT_FALSE(op->isDone());
    // While activation is held back, the target cannot be found as a loaded scene.
    EXPECT_EQ(world.GetSceneByName("GameScene1"), nullptr);
    world.Step();  // built to 0.9, allowed, switched at the frame's end
    EXPECT_TRUE(op->allowSceneActivation);
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(world.GetActiveScene(), nullptr);
    EXPECT_EQ(world.GetActiveScene()->name(), "GameScene1");
    EXPECT_EQ(world.GetSceneByName("Splash"), nullptr);
}

TEST_F(FlowWorldTest, LoadingSceneShowsUntilTheTargetActivates) {
    world.LoadScene("Splash");
    GameManager* gm = GameManager::Instance();
    int gameSceneLoads = 0;
    GameManager::OnGameSceneLoaded.Add(this, [&] { ++gameSceneLoads; });
    PlayerPrefKeys::SetCurrentLevel(1);
    // Marks a level as playing first; otherwise the last check would hold without the load having
    // cleared anything.
    LevelManager::StartLevel();
    gm->LoadCurrentLevelScene(true);
    world.Step();  // loading scene in place of the splash; the target is asked for, held back
    EXPECT_NE(world.GetSceneByName("Loading"), nullptr);
    EXPECT_EQ(world.GetSceneByName("Splash"), nullptr);
    EXPECT_EQ(world.GetSceneByName("GameScene1"), nullptr);
    EXPECT_FALSE(gm->asyncOperation()->allowSceneActivation);
    world.Step();  // target ready: allowed, the loading scene unloads
    EXPECT_EQ(world.GetSceneByName("Loading"), nullptr);
    ASSERT_NE(world.GetActiveScene(), nullptr);
    EXPECT_EQ(world.GetActiveScene()->name(), "GameScene1");
    // Two scenes were loaded on the way but one remains, so the loading scene did not stay behind
    // the level.
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(gameSceneLoads, 1) << "the loading scene is no game scene";
    EXPECT_FALSE(LevelManager::IsLevelPlaying()) << "a freshly loaded level starts not playing";
}

// The name in the list is not registered in the world. This has to be noticed before the loading
// scene replaces the splash, or the player would be left on it. Four frames are more than the two
// a working load takes.
TEST_F(FlowWorldTest, UnknownTargetKeepsThePlayerWhereHeIs) {
    world.LoadScene("Splash");
    SceneLoadSettingsSO lists = MakeLists({}, {"Missing"});
    GameManager::Instance()->sceneLoadSettingsSo = lists;
    Engine::LogCapture log;
    GameManager::Instance()->LoadCurrentLevelScene(true);
    world.RunFrames(4);
    EXPECT_NE(world.GetSceneByName("Splash"), nullptr) << "no endless loading screen";
    EXPECT_TRUE(log.ContainsFragment("Missing"));
}

TEST_F(FlowWorldTest, GameManagerStartUpStoresTheVersionAndNeedsAList) {
    // Has to come before the load, since the manager stores the version while it starts up.
    Engine::Application::SetVersion("1.2.3");
    world.LoadScene("Splash");
    EXPECT_EQ(PlayerPrefKeys::GameVersion(), "1.2.3");
    // The version is not part of the shared reset, so it is put back by hand.
    Engine::Application::SetVersion("0.1.0");

    GameManager::Instance()->sceneLoadSettingsSo.reset();
    Engine::LogCapture log;
    GameManager::Instance()->LoadLevelSceneByLevelNo(4, false);
    // The level number is stored before the lists are consulted, so it stays at 4 although no
    // scene can be loaded.
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 4);
    world.RunFrames(3);
    EXPECT_EQ(LoadTimeOf("GameScene1"), std::nullopt);
    int errors = 0;
    for (const auto& r : log.Records()) errors += r.level == Engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

TEST_F(FlowWorldTest, FirstStartGrantsOnceAndWritesTheCounter) {
    // Read after the reset, so it is the balance of a fresh install. The text expected below, $540
    // after a grant of 200, puts it at 340.
    const int fresh = Economy::GameEconomy::DefaultBalance();
    world.LoadScene("GameScene1");
    // The grant comes with the first frame, when the components start, not with the load itself.
    world.Step();
    EXPECT_EQ(Economy::GameEconomy::PlayerMoney(), fresh + 200);
    EXPECT_TRUE(PlayerPrefKeys::IsGameStarted());
    EXPECT_EQ(UI::Currency::CurrencyUI::Instance()->MoneyText(), "$540 ");

    // The stored started flag outlives the scene, so the new GameController finds it set and
    // grants nothing.
    world.LoadScene("GameScene1");  // a second start of the same installation
    world.Step();
    EXPECT_EQ(Economy::GameEconomy::PlayerMoney(), fresh + 200);
}

// With no counter in the scene the grant is logged about but still reaches the stored balance, so
// a player cannot lose it to an incomplete scene.
TEST_F(FlowWorldTest, FirstStartWithoutTheCounterStillGrants) {
    world.RegisterScene("Bare",
                        [](Engine::Scene&) { GameObject::Create("GC")->AddComponent<GameController>(); });
    world.LoadScene("Bare");
    Engine::LogCapture log;
    world.Step();
    EXPECT_TRUE(log.Contains("CurrencyUI missing !"));
    EXPECT_EQ(Economy::GameEconomy::PlayerMoney(), Economy::GameEconomy::DefaultBalance() + 200);
}

TEST_F(FlowWorldTest, RestartReloadsTheCurrentLevelScene) {
    // Brings in the GameManager, which survives the next load and is then there to carry out the
    // restart.
    world.LoadScene("Splash");
    world.LoadScene("GameScene1");
    // The reloaded scene has the same name, so only the handle can show that it is a new one.
    const int firstHandle = world.GetActiveScene()->handle();
    auto* button = GameObject::Create("Restart")->AddComponent<RestartScene>();
    button->OnClick();
    world.RunFrames(3);
    ASSERT_NE(world.GetActiveScene(), nullptr);
    EXPECT_EQ(world.GetActiveScene()->name(), "GameScene1");
    EXPECT_NE(world.GetActiveScene()->handle(), firstHandle);
}

class SplashScreenTest : public SceneFlowTest {
protected:
    // Quarter seconds are exact in binary, so times add up without rounding and samples fall
    // precisely on steps.
    World world{std::make_unique<FixedStepClock>(0.25)};
};

// The dots run 1, 2, 3, 0 and round again, half a second each. The first text is there before any
// frame has run.
TEST_F(SplashScreenTest, TextCyclesEveryHalfSecond) {
    auto* screen = GameObject::Create("Screen")->AddComponent<SplashLoadingScreen>();
    const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."};
    for (const char* text : expected) {
        EXPECT_EQ(screen->loadingText, text) << "at " << world.time();
        world.RunFor(0.5);
    }
}

TEST_F(SplashScreenTest, IconSweepsAlternateAfterADelay) {
    GameObject* go = GameObject::Create("Screen");
    // Kept inactive while the duration is set, because the sweep begins when the component becomes
    // active and would otherwise use the default.
    go->SetActive(false);
    auto* screen = go->AddComponent<SplashLoadingScreen>();
    screen->duration = 1.0f;
    go->SetActive(true);
    struct Sample {
        double time;
        float progression;
    };
    // Delay to 0.5, 1 -> 3 until 1.5, delay to 2.0, -0.5 -> 0.5 until 3.0, then 1 again.
    const Sample samples[] = {{0.0, 1.0f},   {0.5, 1.0f}, {1.0, 2.0f},  {1.25, 2.5f},
                              {1.75, -0.5f}, {2.5, 0.0f}, {3.25, 1.0f}, {4.0, 2.0f}};
    // At 1.25 s the first sweep is three quarters done: 1 + 2 * 0.75 = 2.5. At 1.75 s the second
    // sweep is still in its delay and already shows its start value, -0.5.
    for (const Sample& s : samples) {
        if (s.time > world.time()) world.RunFor(s.time - world.time());
        EXPECT_FLOAT_EQ(screen->progression, s.progression) << "at " << world.time();
    }
}

TEST_F(SplashScreenTest, CurveShapesTheSweepAndSetupCopiesTheBuildInformation) {
    GameObject* go = GameObject::Create("Screen");
    go->SetActive(false);
    auto* screen = go->AddComponent<SplashLoadingScreen>();
    screen->duration = 1.0f;
    screen->animationCurve = [](float t) { return t * t; };
    go->SetActive(true);
    world.RunFor(1.0);  // half-way through the first sweep
    // The 0.5 s delay leaves half of the one-second sweep, and the curve turns 0.5 into 0.25,
    // giving 1.5. A linear sweep would stand at 2.0.
    EXPECT_FLOAT_EQ(screen->progression, 1.0f + 2.0f * 0.25f);
    screen->Setup();
    // The product name from the build information, put into upper case.
    EXPECT_EQ(screen->gameNameText, "HALCYRA");
    EXPECT_EQ(screen->gameIcon, "Icons/AppIcon.png");
}

}  // namespace
}  // namespace Zember::Ostrin::SceneManagement
