/*
 * Drives the in-game HUD as a player or a script would and checks both the stored state and what
 * is on screen. The usual path is to write the balance to the preference store, load a scene whose
 * callback builds the HUD, step one frame so that start code runs, then tap, click or call and
 * look again. Time advances in fixed frames, so a change made at once can be told from one that
 * comes a frame later. Preferences, settings and the remote debug flag are static, so a test that
 * needs other starting values sets them before the load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "framework/core/ObjectPooler.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/GameSettings.h"
#include "framework/scenes/LevelManager.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/DebugButtons.h"
#include "framework/ui/FillBar.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/UIManager.h"
#include "game/config/RemoteConfigManager.h"
#include "game/tutorial/FtueUI.h"
#include "level/HudBuilder.h"

namespace Zember::Ostrin::UI {
namespace {

using Currency::CurrencyUI;
using Economy::GameEconomy;
using Engine::GameObject;
using Engine::PlayerPrefs;
using SceneManagement::GameSettings;
using SceneManagement::GameSettingsSO;
using SceneManagement::LevelManager;

// The shipping HUD (the hotel's builder) in a scene of its own, on a 540 × 1170 phone.
class HudTest : public ::testing::Test {
protected:
    // Registers the scene but does not load it, so a test can still write preferences or settings
    // that the HUD reads while it is built. Default settings are put back here because one of the
    // tests installs its own.
    void SetUp() override {
        Engine::Screen::SetSize(540, 1170);
        GameSettings::Use(GameSettingsSO{});
        // The listeners are keyed by this fixture, and TearDown removes them by the same key.
        LevelManager::LevelStart.Add(this, [this] { ++levelStarts; });
        LevelManager::LevelComplete.Add(this, [this] { ++levelCompletes; });
        LevelManager::LevelFail.Add(this, [this] { ++levelFails; });
        // Runs at every load of the scene, so a reload shows up as a rise in hudBuilds.
        world.RegisterScene("GameScene1", [this](Engine::Scene&) {
            ++hudBuilds;
            GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
            Halcyra::Level::BuildHud(*GameObject::Create("UISystems"));
        });
    }
    // The level events are static and outlive the fixture. A listener left behind would write to
    // the counters of a destroyed test.
    void TearDown() override {
        LevelManager::LevelStart.RemoveAllOf(this);
        LevelManager::LevelComplete.RemoveAllOf(this);
        LevelManager::LevelFail.RemoveAllOf(this);
    }
    // The balance goes into the store before the load so that the counter starts from it. Calling
    // this again in one test builds a new HUD, which lets each row of a table begin from its own
    // balance.
    void OpenHud(int balance = 250) {
        PlayerPrefs::SetInt(PlayerPrefKeys::Key::PlayerMoney, balance);
        world.LoadScene("GameScene1");
        world.Step();  // starts: the overlay is shown, the panels hidden
    }
    // Gives null both for an object that is hidden, itself or through a parent, and for a path
    // that does not exist. A check for null says little about a mistyped path, so keep a check for
    // non-null on the same path somewhere.
    GameObject* Active(const char* path) const {
        GameObject* go = world.Find(path);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    // These accessors dereference the singletons without a check, so they need a loaded HUD. They
    // look the object up on each call, so after a reload they reach the new HUD and not the old
    // one.
    CurrencyUI& Counter() { return *CurrencyUI::Instance(); }
    UIManager& Manager() { return *UIManager::Instance(); }
    InGameUI& Hud() { return *Manager().InGameUI(); }
    // Looks at direct children and keeps their order, which the label test relies on when it
    // indexes the result. The pointers do not own the buttons and must not be used after the scene
    // is reloaded.
    std::vector<GameObject*> DebugButtonsUnderHud() {
        std::vector<GameObject*> out;
        for (const auto& child : Hud().gameObject()->children())
            if (child->name() == "DebugButton") out.push_back(child.get());
        return out;
    }

    // Must stay declared before the injector, which is built from this world's input; members are
    // constructed in declaration order.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Engine::InputInjector inject{Engine::Input::For(world)};
    int levelStarts = 0, levelCompletes = 0, levelFails = 0, hudBuilds = 0;
};

// ---- money counter

TEST_F(HudTest, BalanceChangesAtOnceAndTheTextOneFrameLater) {
    struct Case {
        const char* what;
        int balance;
        std::vector<int> adds;    // AddMoney calls in one frame
        std::vector<int> spends;  // SpendMoney calls in the same frame
        int expected;
        const char* text;
    };
    // Amounts under a thousand keep a trailing space where larger ones carry the K, hence "$350 "
    // but "$1.5K". The last row gives 1000 + 600 - 100 = 1500; the overdraft row would reach -200
    // and is held at 0.
    const Case cases[] = {
        {"add 100 at 250", 250, {100}, {}, 350, "$350 "},
        {"reset path: add -300 at 300", 300, {-300}, {}, 0, "$0 "},
        {"overdraft never shows a negative balance", 300, {-500}, {}, 0, "$0 "},
        {"two spends of 50 at 120", 120, {}, {50, 50}, 20, "$20 "},
        {"add then spend in one frame", 1000, {600}, {100}, 1500, "$1.5K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHud(c.balance);
        // Read after the HUD has started, so it holds the text of the case's opening balance.
        const std::string before = Counter().MoneyText();
        for (int a : c.adds) Counter().AddMoney(a);
        for (int s : c.spends) Counter().SpendMoney(s);
        EXPECT_EQ(GameEconomy::PlayerMoney(), c.expected) << "the balance moves in the same frame";
        EXPECT_EQ(Counter().MoneyText(), before) << "the text waits for the next frame";
        // One step is enough however many changes were made: two spends of 50 at 120 go straight
        // to "$20 ", with no frame for each spend.
        world.Step();
        EXPECT_EQ(Counter().MoneyText(), c.text);
        EXPECT_EQ(Counter().moneyText->text(), c.text) << "the counter's text component shows it";
    }
}

TEST_F(HudTest, ABalanceWrittenStraightToTheStoreShowsOnceItHasHeldAFrame) {
    OpenHud(250);
    // Lets the counter settle on 250 before the store is changed behind its back.
    world.Step();
    PlayerPrefs::SetInt(PlayerPrefKeys::Key::PlayerMoney, 1500);  // as a script's pref-set does
    world.Step();
    EXPECT_EQ(Counter().MoneyText(), "$250 ") << "the counter's own pace: the frame after";
    // A direct write takes two steps to show, against one for a change made through the counter.
    world.Step();
    EXPECT_EQ(Counter().MoneyText(), "$1.5K");
    // The counter's own changes are not overtaken: the text still waits for the next frame.
    Counter().AddMoney(100);
    // 1500 + 100 = 1600 after a single step, so watching the store must not slow down the
    // counter's own updates.
    world.Step();
    EXPECT_EQ(Counter().MoneyText(), "$1.6K");
}

TEST_F(HudTest, TheIconBouncesUnderItsIdAndEndsAtItsSize) {
    OpenHud();
    Engine::Transform* icon = Counter().target.get();
    ASSERT_NE(icon, nullptr);
    Counter().AddMoney(10);
    // Adding and spending bounce under separate tween ids, so each is looked up by its own.
    EXPECT_TRUE(Engine::Tweens::IsTweening(CurrencyUI::kAddBounceTweenId));
    Counter().SpendMoney(5);
    EXPECT_TRUE(Engine::Tweens::IsTweening(CurrencyUI::kSpendBounceTweenId));
    world.Step();
    EXPECT_GT(icon->localScale().x, 1.0f) << "mid-bounce";
    // Bundles landing every frame cut each bounce short; the icon still comes back to size.
    for (int i = 0; i < 6; ++i) {
        // Each call restarts the bounce while the icon is still enlarged. If a bounce took the
        // current scale as its base, the icon would grow a little with every restart and would not
        // end at 1.
        Counter().AddMoney(1);
        world.Step();
    }
    // Twelve frames at 1/60 s, enough for the last bounce to run out.
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(CurrencyUI::kAddBounceTweenId));
}

TEST_F(HudTest, CounterRegistersItsIconPoolAndDrawsAboveItsSiblings) {
    OpenHud();
    ObjectPooler* pooler = ObjectPooler::Instance();
    ASSERT_TRUE(pooler->HasPool(CurrencyUI::kMoneyIconPoolKey));
    // The pool is filled up front: 50 icons are waiting before any has been asked for.
    EXPECT_EQ(pooler->PoolDictionary[CurrencyUI::kMoneyIconPoolKey].size(), 50u);
    Engine::Transform* counter = Counter().transform();
    // Later siblings are drawn over earlier ones, so the last index puts the counter on top.
    EXPECT_EQ(counter->GetSiblingIndex(), counter->parent()->childCount() - 1);
}

TEST_F(HudTest, AnInactiveCounterStillAppliesTheChange) {
    OpenHud(400);
    Counter().gameObject()->SetActive(false);
    Counter().SpendMoney(150);  // no routine can run on an inactive object
    // There is no step before these checks. With no routine to delay it, the text has to change
    // inside the same call as the balance: 400 - 150 = 250.
    EXPECT_EQ(GameEconomy::PlayerMoney(), 250);
    EXPECT_EQ(Counter().MoneyText(), "$250 ");
}

TEST_F(HudTest, ThePorterMoneyFrontGoesThroughTheCounter) {
    OpenHud(250);
    auto* front = GameObject::Create("Player")->AddComponent<Economy::PlayerMoney>();
    front->SpendMoney(400);  // clamped to the balance
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
    // The old text is still there before the step, which shows that the change took the counter's
    // route with its one-frame delay and was not a plain write to the store.
    EXPECT_EQ(Counter().MoneyText(), "$250 ");
    world.Step();
    EXPECT_EQ(Counter().MoneyText(), "$0 ");
}

// ---- start, continue, retry, end of level

TEST_F(HudTest, TappingTheOverlayTwiceStartsTheLevelOnce) {
    OpenHud();
    int raised = 0;
    // Counts the HUD's own event, while levelStarts counts the static one; both must fire once.
    Hud().OnLevelStart.Add(this, [&] { ++raised; });
    ASSERT_NE(Active("UISystems/InGameUI/TapToStart"), nullptr);
    Halcyra::Tutorial::FtueUI::Instance()->JoystickFtue(true);  // as the porter's input does at start
    ASSERT_NE(Active("UISystems/FtueUI/JoystickFtue"), nullptr);
    // Two fingers in the same frame, then a later tap where the overlay was.
    inject.TouchDown(0, {270, 600});
    // Both fingers go down and come up in the same frames, so the second tap is already under way
    // when the first one starts the level.
    inject.TouchDown(1, {300, 500});
    world.Step();
    inject.TouchUp(0, {270, 600});
    inject.TouchUp(1, {300, 500});
    world.Step();
    EXPECT_EQ(levelStarts, 1);
    // Called directly because the overlay is hidden by now and can no longer take a touch.
    Hud().TapToStart();
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Hud().isStarted);
    EXPECT_EQ(Active("UISystems/InGameUI/TapToStart"), nullptr) << "the overlay hides";
    EXPECT_EQ(Active("UISystems/FtueUI/JoystickFtue"), nullptr) << "the hand hint ends with the first touch";
}

TEST_F(HudTest, TheLevelLabelFollowsEveryLevelChange) {
    PlayerPrefKeys::SetCurrentLevel(10);
    OpenHud();
    // Reads the text afresh at each use. No step lies between a level change and its check, so the
    // label has to follow within the call.
    const auto label = [&] { return Hud().levelText->text(); };
    EXPECT_EQ(label(), "LEVEL 10");
    // Completing level 10 also moves the stored level on to 11.
    LevelManager::InitLevelComplete();  // an unlock completes the level
    EXPECT_EQ(label(), "LEVEL 11");
    PlayerPrefKeys::SetCurrentLevel(3);  // a level chosen by the scene flow
    EXPECT_EQ(label(), "LEVEL 3");
}

TEST_F(HudTest, ALevelStartedBeforeTheHudStartsKeepsTheOverlayHidden) {
    // Loading creates the objects, but their start code waits for the first step. The tap falls
    // into that gap.
    world.LoadScene("GameScene1");  // created, not started yet
    Manager().InGameUI()->TapToStart();
    world.RunFrames(2);
    EXPECT_EQ(Active("UISystems/InGameUI/TapToStart"), nullptr) << "the start must not bring it back";
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(HudTest, ContinueAndRetryReloadTheSceneOnce) {
    GameObject::Create("GameManager")->AddComponent<SceneManagement::GameManager>();
    for (const char* button : {"UISystems/InGameUI/SuccessPanel/Card/ContinueButton",
                               "UISystems/InGameUI/FailPanel/Card/RetryButton"}) {
        SCOPED_TRACE(button);
        OpenHud();
        // Taken after OpenHud so that its own build is not counted: in the first round this is 1
        // and the reload must make it 2.
        const int builds = hudBuilds;
        if (std::string(button).find("Success") != std::string::npos)
            Hud().OpenSuccessPanel();
        else
            Hud().OpenFailPanel();
        Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world);
        ASSERT_TRUE(ui.Press(button));
        // The button still accepts this press, so what prevents a second reload is the flag
        // checked below and not a disabled button.
        ASSERT_TRUE(ui.Press(button));  // the second tap lands before the reload
        EXPECT_TRUE(Hud().isTyringLoadScene);
        world.RunFrames(3);
        EXPECT_EQ(hudBuilds, builds + 1);
        EXPECT_FALSE(Hud().isTyringLoadScene) << "a fresh HUD after the reload";
    }
}

TEST_F(HudTest, TheLevelEndsOnceEitherWay) {
    OpenHud();
    Manager().FailGame();
    // The first result wins. Later calls, of the same kind or the other, must raise no event and
    // open no panel.
    Manager().SuccessGame();  // success after fail does nothing
    Manager().FailGame();
    EXPECT_EQ(levelFails, 1);
    EXPECT_EQ(levelCompletes, 0);
    EXPECT_NE(Active("UISystems/InGameUI/FailPanel"), nullptr);
    EXPECT_EQ(Active("UISystems/InGameUI/SuccessPanel"), nullptr);
}

TEST_F(HudTest, SuccessRunsThePromptsInPriorityOrderBeforeThePanel) {
    OpenHud();
    std::vector<std::string> order;
    // The body does not run when the routine is created, or "late begins" would be recorded first.
    // The name is taken by value so that the coroutine keeps its own copy; the captured list is
    // reached through the lambda object, which therefore has to outlive the routines.
    auto prompt = [&order](std::string name, int frames) -> Engine::Routine {
        order.push_back(name + " begins");
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
        order.push_back(name + " ends");
    };
    // The lower number runs first, so the prompt added second, with 10, goes ahead of the one with
    // 20.
    Manager().PromptList.AddListener(prompt("late", 1), 20);
    Manager().PromptList.AddListener(prompt("early", 2), 10);
    Manager().SuccessGame();
    EXPECT_EQ(levelCompletes, 1);
    EXPECT_EQ(Active("UISystems/InGameUI/SuccessPanel"), nullptr) << "the prompts come first";
    // The prompts wait 2 + 1 = 3 frames between them; five leaves room for the handovers and the
    // panel.
    world.RunFrames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"early begins", "early ends", "late begins", "late ends"}));
    EXPECT_NE(Active("UISystems/InGameUI/SuccessPanel"), nullptr);
    EXPECT_TRUE(Manager().PromptList.IsNull());
    // The level has already ended, so a repeated call must not complete it again, even with the
    // prompt list empty.
    Manager().SuccessGame();
    EXPECT_EQ(levelCompletes, 1);
}

TEST_F(HudTest, GettersLogTheirMissingLine) {
    // A manager with no HUD beneath it, so that each getter finds nothing.
    GameObject* root = GameObject::Create("Bare");
    auto* manager = root->AddComponent<UIManager>();
    Engine::LogCapture log;
    EXPECT_EQ(manager->InGameUI(), nullptr);
    EXPECT_EQ(manager->CurrencyUI(), nullptr);
    EXPECT_EQ(manager->NoAdsOfferPrompt(), nullptr);
    // Asks for the InGameUI type, yet the line logged is the one for HotelNameUI. That keeps the
    // count of the "InGameUI missing !" line at one.
    EXPECT_EQ(manager->HotelNameUI<InGameUI>(), nullptr);
    for (const char* line : {"InGameUI missing !", "CurrencyUI missing !", "NoAdsOfferPrompt missing !",
                             "HotelNameUI missing !"})
        EXPECT_EQ(log.Count(line), 1) << line;
    // The getter failed a moment ago and must search again now; a remembered failure would break
    // this.
    auto* hud = GameObject::Create("InGameUI", root->transform())->AddComponent<InGameUI>();
    EXPECT_EQ(manager->InGameUI(), hud) << "found once it exists, inactive or not";
    EXPECT_EQ(hud->FillBar(), nullptr);
    EXPECT_TRUE(log.Contains("FillBar is missing! Try SetActive UISystems/InGameUI/Fillbar gameobject"));
}

// ---- debug buttons

TEST_F(HudTest, DebugButtonsOnlyInADebugBuildWithTheRemoteDebugMode) {
    struct Case {
        bool debugBuild, debugMode, active;
        std::size_t expected;
    };
    // One row has all three switches on and the others turn off one each, so any single switch is
    // enough to remove all four buttons.
    for (const Case& c : {Case{true, true, true, 4}, Case{false, true, true, 0}, Case{true, false, true, 0},
                          Case{true, true, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.debugBuild) + std::to_string(c.debugMode) + std::to_string(c.active));
        GameSettingsSO settings;
        settings.IsDebugBuild = c.debugBuild;
        GameSettings::Use(settings);
        Halcyra::RemoteSet::RemoteConfigManager::IsDebugMode = c.debugMode;
        // Holds the current row by reference, so it is registered again in every round and must
        // not be loaded once the loop is over.
        world.RegisterScene("DebugHud", [&c](Engine::Scene&) {
            GameObject* root = GameObject::Create("UISystems");
            Halcyra::Level::BuildHud(*root);
            // Set inside the scene callback, because the buttons are counted right after the load
            // without a step.
            if (auto* manager = root->GetComponent<UIManager>()) manager->isDebugButtonsActive = c.active;
        });
        world.LoadScene("DebugHud");
        EXPECT_EQ(DebugButtonsUnderHud().size(), c.expected);
    }
}

TEST_F(HudTest, DebugButtonsCarryTheirLabelsPositionsAndColours) {
    // Has to be on before the HUD is built. The default settings from SetUp already meet the other
    // conditions.
    Halcyra::RemoteSet::RemoteConfigManager::IsDebugMode = true;
    OpenHud(100);
    const std::vector<GameObject*> buttons = DebugButtonsUnderHud();
    ASSERT_EQ(buttons.size(), 4u);
    const struct {
        const char* label;
        // A row number in the button column and not an index, so the order of the buttons and
        // their place on screen are independent.
        int position;
    } expected[] = {{"Add Money", 5}, {"Time toggle", 6}, {"Clear Stack", 9}, {"Ads Toggle", 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* rt = buttons[i]->GetComponent<Engine::RectTransform>();
        auto* image = buttons[i]->GetComponent<Engine::UIImage>();
        auto* text = buttons[i]->GetComponentInChildren<Engine::Text>();
        ASSERT_TRUE(rt && image && text);
        EXPECT_EQ(text->text(), expected[i].label);
        EXPECT_TRUE(text->autoSize);
        EXPECT_EQ(text->color, DebugButtons::kLabel);
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 60.0f);
        // The anchor is the top left corner, so y runs downwards in rows of 90: position 5 sits at
        // -120 - 450 = -570, and position 1 at -210. A height of 80 leaves a gap of 10 between
        // neighbours.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -120.0f - 90.0f * static_cast<float>(expected[i].position));
        EXPECT_EQ(rt->sizeDelta, (Engine::Vector2{225, 80}));
        EXPECT_EQ(rt->anchorMin, (Engine::Vector2{0, 1}));
        EXPECT_FLOAT_EQ(image->color.a, 0.647f);
    }
    // Add Money through the counter.
    ASSERT_TRUE(buttons[0]->GetComponent<Engine::Button>()->Click());
    // The button adds 10000 to the opening 100, which the counter shortens to one decimal,
    // "$10.1K".
    EXPECT_EQ(GameEconomy::PlayerMoney(), 10100);
    world.Step();
    EXPECT_EQ(Counter().MoneyText(), "$10.1K");
    // Ads toggle flips the debug flag (default on).
    buttons[3]->GetComponent<Engine::Button>()->Click();
    // The fallback is true, so a false result has to come from a value that the click stored.
    EXPECT_FALSE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsDebugAdsEnable, true));
    buttons[3]->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsDebugAdsEnable, true));
    // Clear Stack goes to the carrying code's hook, and only logs without one.
    Engine::LogCapture log;
    // Needs the static hook to be empty still; it is set further down.
    buttons[2]->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(log.Contains("Clear Stack is not available in this build"));
    int cleared = 0;
    UIManager::ClearPlayerStack = [&] { ++cleared; };
    buttons[2]->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(cleared, 1);
}

TEST_F(HudTest, TimeToggleSwitchesBetweenNormalAndFast) {
    struct Case {
        float from, to;
    };
    // Speeds close to 1, here 0.91 to 1.09, count as normal and go to 1.75. Everything else goes
    // back to 1, including 1.2 and a paused 0, so the toggle does not leap from pause to fast.
    for (const Case& c : {Case{1.0f, 1.75f}, Case{1.09f, 1.75f}, Case{0.91f, 1.75f}, Case{1.75f, 1.0f},
                          Case{1.2f, 1.0f}, Case{0.0f, 1.0f}}) {
        Engine::Time::setTimeScale(c.from);
        UIManager::DebugTimeToggle();
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.to) << "from " << c.from;
    }
}

// ---- fill bar

TEST_F(HudTest, FillBarAnimatesTowardsItsShareAndCompletesAtTheTop) {
    GameObject* bar = GameObject::Create("Fillbar");
    bar->AddComponent<Engine::RectTransform>();
    auto* image = GameObject::Create("Fill", bar->transform())->AddComponent<Engine::UIImage>();
    // Kept inactive while the component is added, so that its enabling code runs after fillImage
    // is set and can colour the image.
    bar->SetActive(false);
    auto* fill = bar->AddComponent<FillBar>();
    fill->fillImage = image;
    bar->SetActive(true);
    ASSERT_TRUE(image->cornerColors.has_value());
    EXPECT_EQ(image->cornerColors->topLeft, fill->startColor);
    EXPECT_EQ(image->cornerColors->bottomRight, fill->endColor);
    int completed = 0;
    fill->OnComplete.Add(this, [&] { ++completed; });

    fill->SetupFillBar(4, false);
    // Adds to the current count, so the two calls aim at 1/4 and then 2/4. The wait of 0.6 s
    // covers the second animation's 0.5 s.
    fill->ChangeFillBar(1, 0.5f);
    fill->ChangeFillBar(1, 0.5f);  // completes the first animation, then heads for 2 / 4
    world.RunFor(0.6);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(completed, 0);
    // Sets the count outright instead of adding to it: 4 of 4 is a full bar, which raises
    // OnComplete.
    fill->SetFillBar(4, 0.2f);
    world.RunFor(0.3);
    EXPECT_NEAR(image->fillAmount(), 1.0f, 1e-4f);
    EXPECT_EQ(completed, 1);

    fill->SetupFillBar(2, true);  // reversed: from full to empty
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    fill->Fill();  // 1 of 2 over 1 s
    world.RunFor(1.1);
    // Reversed, the amount is one minus the share: 1 - 1/2 = 0.5.
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);

    fill->SetupFillBar(0, false);  // nothing to fill towards
    fill->SetFillBar(1, 0.1f);
    world.RunFor(0.2);
    // A total of zero leaves no share to work out, so the bar stays empty.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // Still the one completion from the full bar; neither the half-emptied reversed bar nor the
    // zero total adds another.
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Zember::Ostrin::UI
