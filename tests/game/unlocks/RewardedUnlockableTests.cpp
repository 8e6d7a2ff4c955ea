/*
 * Runs an ad-gated zone from the dwell to the grant and on to a reload, with a simulated ad
 * network that advances with the world's frames. Load builds the scene and waits for the network,
 * entering the trigger starts the dwell, and a finished video of the zone's own type opens it.
 * Both spinners stand in while no video is available and check again at short intervals, so tests
 * wait a little longer than one check. A second Load in the same test acts as a restart: scene
 * objects are new, while the world, the network and the stored preferences carry on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/scenes/LevelManager.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/SpinnerBtn.h"
#include "game/unlocks/TestUnlockable.h"
#include "game/unlocks/WorldSpinnerButton.h"

namespace Halcyra::GamePlay::UnlockSystem {
namespace {

using Engine::AdNetwork;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Engine::Vector3;
using Monetization::RwManager;
using Testing::TestUnlockable;
using Zember::Ostrin::SceneManagement::LevelManager;

// Tests name only the fields they change, in the order declared here, and the rest keep these
// defaults. A fill of 1 means the network answers each load with a video, and 0 that it has none.
struct AdZoneSpec {
    float requiredTime = 2.0f;
    bool shouldSave = true;
    float rewardedFill = 1.0f;
};

// A porter on a slab, the save and ad managers over the network stand-in, and one ad-gated
// zone in front of a thing: its trigger, canvas with the fill bar, the spinner over the
// video icon, confetti and two exit points (the nearer one at (0, 0, -3)).
class AdZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PublisherSdk::SetReadyDelay(0.0f);
        // A fixed seed makes draws from the engine's random source repeat from run to run.
        Engine::Random::Seed(11);
        // LevelComplete is static and outlives the fixture, so the handler is added under this as
        // its key and removed by the same key in TearDown.
        LevelManager::LevelComplete.Add(this, [this] { ++levels; });
    }
    void TearDown() override {
        LevelManager::LevelComplete.RemoveAllOf(this);
        // The world goes while the fixture is still whole, because the zone's OnUnlock handler
        // writes to a fixture member.
        world.reset();
    }

    /// Loads (or reloads) the scene and runs until the network has a video (when it fills).
    void Load(AdZoneSpec spec = {}) {
        // Only the first Load resets the network and creates the world. On a reload the fill rate
        // in the spec has no effect.
        if (!world) {
            Engine::AdNetworkSettings settings;
            settings.rewardedFillRate = spec.rewardedFill;
            AdNetwork::Instance().Reset(settings);
            world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
            // The network runs on unscaled time, so loads and videos go on even when a test sets
            // the time scale to zero.
            world->InstallSystem(Engine::SystemSlot::AdNetwork,
                                 [] { AdNetwork::Instance().Advance(Engine::Time::unscaledDeltaTime()); });
        }
        // Registered again on each Load, because the lambda carries its own copy of the spec.
        world->RegisterScene("Level", [this, spec](Engine::Scene&) { Build(spec); });
        world->LoadScene("Level");
        world->RunFor(2.0);  // initialised at 0.5 s, a video loaded 1 s later, the spinner's next check
    }

    // Runs inside the scene load and replaces the fixture's pointers, so after a reload they refer
    // to the new objects and the counters on thing start from zero. References are filled in after
    // AddComponent returns, so the zone can use them from its first frame but not while it is
    // being added.
    void Build(const AdZoneSpec& spec) {
        GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
        GameObject::Create("RwManager")->AddComponent<RwManager>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag(Engine::Camera::kMainCameraTag);
        camera->transform()->setPosition({0, 10, -10});
        camera->transform()->LookAt({0, 0, 0});
        camera->AddComponent<Engine::Camera>();
        auto* ground = GameObject::Create("Ground");
        // One unit thick and centred at -0.5, the slab has its top at y = 0. It reaches 20 units
        // each way, so both exit points lie above it.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->setSize({40, 1, 40});
        GameObject* porter = GameObject::Create("Player");
        porter->AddComponent<Engine::CharacterController>()->setCenter({0, 1, 0});
        movement = porter->AddComponent<PlayerMovement>();
        porter->AddComponent<Player>();

        GameObject* root = GameObject::Create("AdZone");
        zone = root->AddComponent<RewardedUnlockable>();
        zone->requiredTime = spec.requiredTime;
        zone->shouldSave = spec.shouldSave;
        GameObject* thingObject = GameObject::Create("Thing", root->transform());
        thing = thingObject->AddComponent<TestUnlockable>();
        // The same id serves as the reward type asked of the ad manager and as the start of the
        // save key, Lobby_FountainisUnlocked.
        thing->eventId = "Lobby_Fountain";
        zone->colorSwitcher = thingObject->AddComponent<ColorSwitcher>();

        trigger = GameObject::Create("Trigger", root->transform())->AddComponent<RwUnlockableTrigger>();
        zone->rwUnlockableTrigger = trigger;

        GameObject* canvasObject = GameObject::Create("Canvas", root->transform());
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::CanvasRenderMode::WorldSpaceFollow;
        canvas->world.worldOffset = {0, 1.6f, 0};
        zone->unlockableCanvas = canvas;
        bar = GameObject::Create("Fill", canvasObject->transform())->AddComponent<Engine::UIImage>();
        bar->type = Engine::ImageType::Filled;
        zone->fillBar = bar;
        zone->remainingText =
            GameObject::Create("Label", canvasObject->transform())->AddComponent<Engine::Text>();
        icon = GameObject::Create("VideoIcon", canvasObject->transform());
        spinner =
            GameObject::Create("Spinner", canvasObject->transform())->AddComponent<WorldSpinnerButton>();
        spinner->adsIcon = icon;
        // The link goes both ways: the zone also holds the spinner, and it cannot be dwelt on
        // while the spinner is up.
        spinner->rewardedUnlockable = zone;
        zone->spinnerButton = spinner;

        confetti = GameObject::Create("Confetti", root->transform())->AddComponent<Engine::ParticleSystem>();
        zone->confetti = confetti;
        // From the porter's start at the origin these lie 3 and 5 units away, so the first is the
        // one expected.
        for (Vector3 at : {Vector3{0, 0, -3}, Vector3{0, 0, 5}}) {
            GameObject* exit = GameObject::Create("Exit", root->transform());
            exit->transform()->setPosition(at);
            zone->exitPoints.push_back(exit->transform());
        }
        // This event belongs to the zone and goes with its scene, so it needs no removal. The
        // counter itself keeps adding up over reloads.
        zone->OnUnlock.Add(this, [this] { ++onUnlocks; });
    }

    void Stand(double seconds) { world->RunFor(seconds); }
    // The input holds until Halt replaces it, so a Stand that follows runs with the porter moving.
    void Walk() { movement->Move({0, 0, 1}); }
    void Halt() { movement->Move({0, 0, 0}); }
    /// Enters the zone and stands until it asks for its video (or `limit` runs out).
    void DwellUntilAsked(double limit = 3.0) {
        // The trigger is entered by a direct call, so the test decides when a dwell starts and not
        // the porter's position.
        trigger->OnInteractEnter();
        const int before = net.rewardedShown();
        // Stops on the step where the count of shown videos rises, so the caller gets control
        // while the video is still playing. The default limit of 3 s leaves room for the usual 2 s
        // dwell.
        for (double t = 0; t < limit && net.rewardedShown() == before; t += 1.0 / 60.0) world->Step();
    }
    Vector3 PorterAt() const { return movement->transform()->position(); }
    bool Spinning() const { return spinner->gameObject()->activeSelf(); }

    // The network is one shared instance, so its counts and settings would run on between tests if
    // the first Load did not reset it.
    AdNetwork& net = AdNetwork::Instance();
    std::unique_ptr<Engine::World> world;
    RewardedUnlockable* zone = nullptr;
    RwUnlockableTrigger* trigger = nullptr;
    TestUnlockable* thing = nullptr;
    PlayerMovement* movement = nullptr;
    Engine::UIImage* bar = nullptr;
    GameObject* icon = nullptr;
    WorldSpinnerButton* spinner = nullptr;
    Engine::ParticleSystem* confetti = nullptr;
    int levels = 0;
    int onUnlocks = 0;
};

TEST_F(AdZoneTest, StandingForTheDwellTimeAsksForOneVideoAndPutsThePorterOutside) {
    Load();
    ASSERT_FALSE(Spinning()) << "a video is loaded";
    ASSERT_TRUE(zone->interactable);
    trigger->OnInteractEnter();
    Stand(1.9);
    EXPECT_EQ(net.rewardedShown(), 0);
    // 1.9 s of a 2 s dwell fills 1.9 / 2 = 0.95 of the bar.
    EXPECT_NEAR(bar->fillAmount(), 0.95f, 0.02f);
    Stand(0.15);
    EXPECT_EQ(net.rewardedShown(), 1);
    EXPECT_EQ(RwManager::Instance()->lastTriggeredRewardType, "Lobby_Fountain");
    EXPECT_EQ(PorterAt(), (Vector3{0, 0, -3})) << "the nearer exit point";
    EXPECT_FLOAT_EQ(zone->currentRequired, 2.0f) << "reset for the next dwell";
    EXPECT_FALSE(trigger->IsDwelling());
    // Longer than a whole dwell. The porter was put outside and the trigger stopped dwelling, so
    // standing on must not ask again.
    Stand(3.0);
    EXPECT_EQ(net.rewardedShown(), 1) << "one video per dwell";
}

TEST_F(AdZoneTest, WalkingInDoesNotCountAndLeavingRestartsTheDwell) {
    Load();
    Walk();
    trigger->OnInteractEnter();
    Stand(1.0);
    EXPECT_FLOAT_EQ(zone->currentRequired, 2.0f) << "nothing counts while he walks in";
    Halt();
    // This uses up 1.5 s and leaves 0.5 s. Leaving must put the full 2 s back; otherwise the 1.9 s
    // stand further down would already ask for a video.
    Stand(1.5);
    trigger->OnInteractExit();
    EXPECT_FLOAT_EQ(zone->currentRequired, 2.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    trigger->OnInteractEnter();
    Stand(1.9);
    EXPECT_EQ(net.rewardedShown(), 0) << "the full 2 s again";
    Stand(0.15);
    EXPECT_EQ(net.rewardedShown(), 1);
}

TEST_F(AdZoneTest, AFinishedVideoOpensTheZoneOnceWithItsEffects) {
    Load();
    DwellUntilAsked();
    // The dwell ended with the request; the grant comes when the video has run its full length,
    // and 0.1 s more lets the effects begin.
    Stand(net.settings().rewardedLength + 0.1);
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(thing->coolUnlocks, 1);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(onUnlocks, 1);
    EXPECT_TRUE(confetti->isPlaying());
    // With the trigger's object off, no new dwell can start on an open zone.
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    ColorSwitcher* colours = zone->colorSwitcher.get();
    Engine::Canvas* canvas = zone->unlockableCanvas.get();
    ASSERT_TRUE(colours && canvas);
    EXPECT_FALSE(colours->shouldColorChange);
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 0.0f) << "shrunk";
    EXPECT_TRUE(canvas->gameObject()->activeSelf()) << "but still active";
    // A later outcome of the same type (another video, a replayed result) grants nothing more.
    RwManager::SetDebugAdsEnable(false);
    bool exists = false;
    // Uses the zone's own type, so the outcome would match if an open zone still acted on it; both
    // counts must stay at one.
    RwManager::Instance()->ShowRewarded("Lobby_Fountain", exists);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(thing->coolUnlocks, 1);
}

TEST_F(AdZoneTest, OnlyAFinishedVideoOfItsOwnTypeOpensIt) {
    Load();
    bool exists = false;
    // This video runs to its end, so only the type can keep the zone shut.
    RwManager::Instance()->ShowRewarded("HireHelper", exists);
    ASSERT_TRUE(exists);
    Stand(net.settings().rewardedLength + 0.1);
    EXPECT_FALSE(zone->IsUnlocked) << "another panel's video";
    for (auto outcome : {AdNetwork::RewardedOutcome::Skipped, AdNetwork::RewardedOutcome::Failed}) {
        // About 1 s for the load and the rest for the spinner's check, so the zone can be dwelt on
        // again.
        Stand(1.5);  // the next video loads
        DwellUntilAsked();
        ASSERT_EQ(net.showing(), AdNetwork::Showing::Rewarded);
        // Ends the playing video with the chosen outcome; the checks follow without a step, so its
        // effects must be immediate.
        net.EndShowing(outcome);
        EXPECT_FALSE(zone->IsUnlocked);
        EXPECT_TRUE(Spinning()) << "the spinner stands in until the next video has loaded";
        EXPECT_EQ(PorterAt(), (Vector3{0, 0, -3})) << "he must come back and wait again";
        // Back to the start, so that in the next round finding him at the exit point proves a new
        // move.
        movement->SetPosition({0, 0, 0});
    }
    EXPECT_EQ(levels, 0);
}

// While no video is available the spinner stands in for the icon and the zone cannot be
// dwelt on; once one loads the spinner gives way within a check and the dwell counts.
TEST_F(AdZoneTest, TheSpinnerStandsInWhileNoVideoIsAvailable) {
    Load({.rewardedFill = 0.0f});
    EXPECT_TRUE(Spinning());
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(zone->interactable);
    trigger->OnInteractEnter();
    // Twice the dwell time, so a dwell that counted without a video would have run out.
    Stand(4.0);
    EXPECT_EQ(net.rewardedShown(), 0);
    EXPECT_FLOAT_EQ(zone->currentRequired, 2.0f) << "no dwelling without a video";
    // A new rate does not bring a video by itself; it takes the next load. The clock stands at 2 +
    // 4 = 6 s here, and the loop's 8 s reach past both retries.
    net.SetFillRate(AdNetwork::Format::Rewarded, 1.0f);
    // Unfilled loads retry after 5 s; the first came at 1.5 s, so the next at 6.5 and 11.5 s.
    for (int i = 0; i < 60 * 8 && !net.IsRewardedVideoAvailable(); ++i) world->Step();
    ASSERT_TRUE(net.IsRewardedVideoAvailable());
    // The video is ready but the spinner has not looked yet, so it is still up on this step.
    EXPECT_TRUE(Spinning());
    Stand(0.21);
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(zone->interactable);
    // The trigger was entered long ago and never left, so a full 2 s from the spinner's end must
    // be enough.
    Stand(2.1);
    EXPECT_EQ(net.rewardedShown(), 1) << "the porter stood on: the dwell counts now";
}

TEST_F(AdZoneTest, TheDwellWaitsAtZeroWhileAnotherVideoPlays) {
    Load();
    bool exists = false;
    RwManager::Instance()->ShowRewarded("HireHelper", exists);
    ASSERT_TRUE(RwManager::isRwWatching);
    trigger->OnInteractEnter();
    // One second more than the dwell needs: the counter must stop at zero and not go negative, and
    // no second video may be asked for.
    Stand(3.0);
    EXPECT_FLOAT_EQ(zone->currentRequired, 0.0f);
    EXPECT_EQ(net.rewardedShown(), 1);
    EXPECT_TRUE(trigger->IsDwelling());
    // 3 s of the other video have already played, so this runs the remainder and 0.05 s over.
    Stand(net.settings().rewardedLength - 3.0 + 0.05);
    ASSERT_FALSE(RwManager::isRwWatching);
    // The next video is loading; the spinner is back, so the zone waits for it.
    Stand(1.5);
    // The wait of 1.5 s is shorter than a dwell, so this also shows that the finished dwell was
    // kept at zero and not started again.
    EXPECT_EQ(net.rewardedShown(), 2) << "asked again once the screen was free and a video was ready";
    EXPECT_EQ(RwManager::Instance()->lastTriggeredRewardType, "Lobby_Fountain");
}

TEST_F(AdZoneTest, TheThingOpeningItselfOpensTheZoneWithoutACallBack) {
    Load();
    // Passing true says the thing is already opening, so the zone runs its own effects without
    // calling the thing back; a call back would show up in coolUnlocks.
    zone->Unlock(true);
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(thing->coolUnlocks, 0);
    EXPECT_EQ(levels, 1);
    EXPECT_TRUE(confetti->isPlaying());
    zone->Unlock(true);
    EXPECT_EQ(levels, 1) << "an open zone opens once";
}

// The name becomes the suffix of the generated test, so it must be unique and made of letters and
// digits.
struct SaveCase {
    const char* name;
    bool shouldSave;
    bool openAfterRestart;
};

class AdZoneSaving : public AdZoneTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(AdZoneSaving, KeepsItsStateOnlyWhenItSaves) {
    const SaveCase c = GetParam();
    Load({.shouldSave = c.shouldSave});
    DwellUntilAsked();
    Stand(net.settings().rewardedLength + 0.1);
    ASSERT_TRUE(zone->IsUnlocked);
    // Checked before the reload, so a save made only when the scene closes would not pass.
    EXPECT_EQ(PlayerPrefs::HasKey("Lobby_FountainisUnlocked"), c.shouldSave)
        << "the video's grant is saved at once";
    // The video's grant has already counted one level, so the count is cleared to see what the
    // reload adds.
    levels = 0;
    Load({.shouldSave = c.shouldSave});
    EXPECT_EQ(zone->IsUnlocked, c.openAfterRestart);
    // The thing is a new object after the reload, so this counts only the restart, and a restored
    // zone opens it the instant way.
    EXPECT_EQ(thing->instantUnlocks, c.openAfterRestart ? 1 : 0);
    EXPECT_EQ(trigger->gameObject()->activeSelf(), !c.openAfterRestart);
    EXPECT_EQ(levels, 0) << "a reopened zone completes no level";
}

INSTANTIATE_TEST_SUITE_P(ShouldSave, AdZoneSaving,
                         ::testing::Values(SaveCase{"Saving", true, true},
                                           SaveCase{"NotSaving", false, false}),
                         [](const ::testing::TestParamInfo<SaveCase>& p) { return p.param.name; });

TEST_F(AdZoneTest, AZoneThatDoesNotSaveStillStartsAndOpensAtOnceWithoutADwellTime) {
    // No dwell to wait for, so the zone opens in its first frames. It must do so although saving
    // is off, and it must leave no key behind.
    Load({.requiredTime = 0.0f, .shouldSave = false});
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(thing->instantUnlocks, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Lobby_FountainisUnlocked"));
}

TEST_F(AdZoneTest, ASavingZoneWithoutADwellTimeOpensSilentlyAtStart) {
    Load({.requiredTime = 0.0f});
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(thing->instantUnlocks, 1);
    EXPECT_EQ(thing->coolUnlocks, 0);
    EXPECT_EQ(levels, 0);
    EXPECT_FALSE(confetti->isPlaying());
    // At least one call is required and the exact number is left open, unlike the level count,
    // which must stay at zero.
    EXPECT_GE(onUnlocks, 1);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    // No time was dwelt and the required time is zero, yet the bar must read full.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(AdZoneTest, TheSpinnerSpinsOnlyOnScreen) {
    // With no video ever loaded the spinner stays up for the whole test, so only the camera can
    // stop it.
    Load({.rewardedFill = 0.0f});
    ASSERT_TRUE(spinner->rotateTween.IsValid());
    EXPECT_TRUE(spinner->IsOnScreen());
    float played = spinner->rotateTween.Elapsed();
    Stand(0.5);
    EXPECT_NEAR(spinner->rotateTween.Elapsed() - played, 0.5f, 0.02f);
    // From (0, 10, -10) this looks level towards negative z, which puts the zone at the origin
    // behind the camera.
    Engine::Camera::main()->transform()->LookAt({0, 10, -30});  // away from the zone
    // Gives the spinner time to notice before the elapsed time is read again; the next half second
    // must then add almost nothing.
    Stand(0.1);
    EXPECT_FALSE(spinner->IsOnScreen());
    played = spinner->rotateTween.Elapsed();
    Stand(0.5);
    EXPECT_NEAR(spinner->rotateTween.Elapsed(), played, 0.02f) << "paused off screen";
    spinner->ManualTrigger();
    EXPECT_TRUE(spinner->rotateTween.IsValid());
    // The tween carries the transform's instance id, and restarting by hand must keep it. The
    // screen-button spinner uses its own component's id instead.
    EXPECT_EQ(spinner->rotateTween.id(), spinner->transform()->GetInstanceID());
}

// The screen-button spinner: the button stays disabled until a video is ready, checked on
// real time, and reactivating its object starts it over.
TEST_F(AdZoneTest, TheScreenButtonSpinnerHoldsItsButtonUntilAVideoIsReady) {
    Load({.rewardedFill = 0.0f});
    GameObject* button = world->CreateGameObject("VideoButton");
    auto* target = button->AddComponent<Engine::Button>();
    GameObject* buttonIcon = world->CreateGameObject("Icon", button->transform());
    GameObject* spinnerObject = world->CreateGameObject("Spinner", button->transform());
    // Switched off before the component is added, so that its enabling work runs at
    // SetActive(true) below, when the button and icon are already set.
    spinnerObject->SetActive(false);
    auto* btnSpinner = spinnerObject->AddComponent<SpinnerBtn>();
    btnSpinner->targetBtn = target;
    btnSpinner->adsIcon = buttonIcon;
    spinnerObject->SetActive(true);
    EXPECT_EQ(btnSpinner->rotationID, btnSpinner->GetInstanceID());
    EXPECT_FALSE(target->interactable());
    EXPECT_FALSE(buttonIcon->activeSelf());
    Stand(1.0);
    EXPECT_FALSE(target->interactable());
    Engine::Time::setTimeScale(0.0f);  // the checks run on real time
    // With game time stopped, the network's load and the spinner's check must both still go on.
    net.SetFillRate(AdNetwork::Format::Rewarded, 1.0f);
    for (int i = 0; i < 60 * 8 && !net.IsRewardedVideoAvailable(); ++i) world->Step();
    ASSERT_TRUE(net.IsRewardedVideoAvailable());
    // 13 steps of 1/60 s make about 0.217 s, just over one check.
    for (int i = 0; i < 13; ++i) world->Step();
    // The time scale is global, so it is put back before the remaining checks run.
    Engine::Time::setTimeScale(1.0f);
    EXPECT_TRUE(target->interactable());
    EXPECT_TRUE(buttonIcon->activeSelf());
    // The spinner switches its own object off once it has handed the button back.
    EXPECT_FALSE(spinnerObject->activeSelf());
    spinnerObject->SetActive(true);  // after a video outcome
    // A video is still available, but reactivating disables the button until the first check has
    // passed, so it comes back only after the 0.21 s below.
    EXPECT_FALSE(target->interactable());
    Stand(0.21);
    EXPECT_TRUE(target->interactable());
}

}  // namespace
}  // namespace Halcyra::GamePlay::UnlockSystem
