/*
 * Checks how a priced zone takes money in steps, opens, saves and comes back after a reload, in a
 * small scene built in code and run at a fixed 60 frames per second. The fixture's tests put a
 * balance or a past payment in PlayerPrefs first and then load, because the zone picks up its
 * stored state while starting. They call the trigger's enter and exit methods directly instead of
 * moving the porter into a collider, let world time run, and read the results from the zone, its
 * canvas, the event counters and the store. A reload replaces the scene objects and the fixture's
 * raw pointers to them, while PlayerPrefs and the fixture's counters carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/LevelManager.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/Padlock.h"
#include "game/unlocks/RemoteUnlockableRequirementLoader.h"
#include "game/unlocks/TestUnlockable.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"

namespace Halcyra::GamePlay::UnlockSystem {
namespace {

using Engine::GameObject;
using Engine::PlayerPrefs;
using Engine::Vector3;
using Testing::TestUnlockable;
using Zember::Ostrin::Economy::GameEconomy;
using Zember::Ostrin::SceneManagement::LevelManager;

constexpr double kFrame = 1.0 / 60.0;  // two frames between payment steps (2/60 > 0.02)

// What varies between test scenes. Tests set just the fields they need with designated
// initializers, which must follow the declaration order: eventId, price, exitPoints,
// withRequirement.
struct ZoneSpec {
    // Prefix of the zone's PlayerPrefs keys, so two loads with the same id share saved state.
    std::string eventId = "TestThing";
    int price = 100;
    std::vector<Vector3> exitPoints{{0, 0, -3}};
    // When false, the zone has an empty requirements list and therefore nothing to pay towards.
    bool withRequirement = true;
};

// A porter standing on a slab, a save manager and one zone with a canvas (bar and text),
// a padlock, confetti and a greyed thing made of two renderers.
class UnlockZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ownership goes to Haptics on the next line. The raw pointer stays behind for reading
        // counts and is valid only while this device is installed.
        haptics = new Engine::RecordingHapticDevice();
        previousDevice = Engine::Haptics::SetDevice(std::unique_ptr<Engine::HapticDevice>(haptics));
        // These events are static and outlive the fixture, so TearDown has to remove both
        // handlers; a later event would otherwise call into a destroyed test object.
        GameEconomy::OnPlayerMoneyUpdate.Add(this,
                                             [this](int balance, bool) { balances.push_back(balance); });
        LevelManager::LevelComplete.Add(this, [this] { ++levelsCompleted; });
    }
    void TearDown() override {
        GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this);
        LevelManager::LevelComplete.RemoveAllOf(this);
        // Destroy the scene while the recording device is still installed, so that anything
        // vibrating during destruction does not reach the previous device.
        world.reset();
        Engine::Haptics::SetDevice(std::move(previousDevice));
    }

    /// Loads (or reloads) the scene; returns after its first frame, so everything started.
    void Load(ZoneSpec spec = {}) {
        // The world is made once per test and kept for later loads; a second Load therefore acts
        // as a scene reload.
        if (!world) world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(kFrame));
        // The spec is captured by value because the registered builder must not depend on this
        // call's parameter.
        world->RegisterScene("Level", [this, spec](Engine::Scene&) { BuildScene(spec); });
        world->LoadScene("Level");
        world->Step();
        // Drops balance events from start-up, so that tests see payments alone. The other counters
        // are not cleared here.
        balances.clear();
    }

    // Runs inside LoadScene and refills the fixture's pointers, so a pointer copied before a
    // reload refers to an object of the old scene. Fields are wired here before the first frame
    // runs.
    void BuildScene(const ZoneSpec& spec) {
        GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
        GameObject::Create("HapticManager")->AddComponent<Zember::Ostrin::HapticManager>();
        auto* ground = GameObject::Create("Ground");
        // The slab is 1 high and centred at -0.5, which puts its top at y = 0, where the porter
        // stands.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->setSize({40, 1, 40});

        GameObject* porter = GameObject::Create("Player");
        porter->transform()->setPosition({0, 0, 0});
        porter->AddComponent<Engine::CharacterController>()->setCenter({0, 1, 0});
        movement = porter->AddComponent<PlayerMovement>();
        porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
        porter->AddComponent<Player>();

        GameObject* root = GameObject::Create("Zone");
        zone = root->AddComponent<Unlockable>();
        // A default entry is enough: it counts as a money requirement, and its amount comes from
        // the thing's price when the zone starts.
        if (spec.withRequirement) zone->requirements.push_back({});

        // Neither the thing nor the padlock further down is assigned to a field of the zone; both
        // are just placed beneath its object.
        GameObject* thingObject = GameObject::Create("Thing", root->transform());
        thing = thingObject->AddComponent<TestUnlockable>();
        thing->price = spec.price;
        thing->eventId = spec.eventId;
        colours = thingObject->AddComponent<ColorSwitcher>();
        colours->greyMaterial = grey;
        // Two children, so that the tests can tell recolouring the whole thing from recolouring
        // its first renderer.
        for (const char* name : {"Body", "Top"}) {
            auto* r =
                GameObject::Create(name, thingObject->transform())->AddComponent<Engine::MeshRenderer>();
            r->material = paint;
        }
        zone->colorSwitcher = colours;

        GameObject* triggerObject = GameObject::Create("Trigger", root->transform());
        trigger = triggerObject->AddComponent<UnlockableTrigger>();
        // Zone and trigger point at each other: the trigger pays into the zone, and the zone
        // switches the trigger's object off once it is open.
        trigger->unlockable = zone;
        zone->unlockableTrigger = trigger;

        GameObject* canvasObject = GameObject::Create("Canvas", root->transform());
        canvasObject->transform()->setLocalPosition({0, 2, 0});
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::CanvasRenderMode::WorldSpaceFollow;
        bar = GameObject::Create("Fill", canvasObject->transform())->AddComponent<Engine::UIImage>();
        bar->type = Engine::ImageType::Filled;
        text = GameObject::Create("Remaining", canvasObject->transform())->AddComponent<Engine::Text>();
        zone->unlockableCanvas = canvas;
        zone->fillBars.push_back(bar);
        zone->remainingTexts.push_back(text);

        confetti = GameObject::Create("Confetti", root->transform())->AddComponent<Engine::ParticleSystem>();
        zone->confetti = confetti;
        padlock = GameObject::Create("Padlock", root->transform())->AddComponent<Padlock>();

        // Order matters, since the first of two equally distant exit points is the one used.
        for (std::size_t i = 0; i < spec.exitPoints.size(); ++i) {
            GameObject* exit = GameObject::Create("Exit " + std::to_string(i), root->transform());
            exit->transform()->setPosition(spec.exitPoints[i]);
            zone->exitPoints.push_back(exit->transform());
        }
        zone->OnUnlock.Add(this, [this] { ++onUnlocks; });
    }

    /// The balance changes seen since the last call, as payments.
    std::vector<int> Payments(int startBalance) {
        // Turns balances into differences: from 1000, the events 917 and 834 give {83, 83}. Money
        // coming in would show as a negative entry.
        std::vector<int> out;
        int last = startBalance;
        for (int b : balances) {
            out.push_back(last - b);
            last = b;
        }
        // Empties the record, so the next call must be given the balance as it stood at this one.
        balances.clear();
        return out;
    }

    void Stand(double seconds) { world->RunFor(seconds); }
    void Walk() { movement->Move({0, 0, 1}); }  // IsMoving stays true until the next Move
    void Halt() { movement->Move({0, 0, 0}); }

    // Writes the stored value directly instead of going through GameEconomy. Call it before Load.
    static void SetBalance(int money) { PlayerPrefs::SetInt("PlayerMoney", money); }

    std::unique_ptr<Engine::World> world;
    Engine::RecordingHapticDevice* haptics = nullptr;
    std::unique_ptr<Engine::HapticDevice> previousDevice;
    // Created once per fixture and compared by handle, so the same two materials are recognised
    // after a reload.
    Engine::MaterialHandle paint = Engine::Material::Create("Paint", {0.9f, 0.3f, 0.2f, 1});
    Engine::MaterialHandle grey = Engine::Material::Create("Grey", {0.6f, 0.6f, 0.6f, 1});
    std::vector<int> balances;
    // Adds up over reloads; a test interested in the second load alone sets it back to 0 itself.
    int levelsCompleted = 0;
    int onUnlocks = 0;

    Unlockable* zone = nullptr;
    UnlockableTrigger* trigger = nullptr;
    TestUnlockable* thing = nullptr;
    ColorSwitcher* colours = nullptr;
    PlayerMovement* movement = nullptr;
    Engine::UIImage* bar = nullptr;
    Engine::Text* text = nullptr;
    Engine::ParticleSystem* confetti = nullptr;
    Padlock* padlock = nullptr;
};

// ---- step sizes

TEST(RequirementsStep, IsThePriceToThePowerPoint64Truncated) {
    // For 100 the power is 10^1.28, about 19.05, which truncates to 19; for 2 it is about 1.56,
    // giving 1. Zero and negative prices must give 0, and the largest int must not overflow.
    const struct {
        int price, step;
    } cases[] = {{0, 0},     {-5, 0},     {1, 1},       {2, 1},        {100, 19},     {500, 53},
                 {1000, 83}, {5000, 232}, {15000, 470}, {81818, 1393}, {91919, 1501}, {2147483647, 938501}};
    for (const auto& c : cases) EXPECT_EQ(Requirements::StepAmount(c.price), c.step) << "price " << c.price;
}

// ---- payment

struct PaymentCase {
    const char* name;
    int price, balance;
    // The expected payments in order, including a smaller last one; empty when no money moves.
    std::vector<int> payments;
    bool opens;
};

// Combines the scene fixture with the table below, so every row gets a fresh world and fresh
// counters.
class PaymentSteps : public UnlockZoneTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentSteps, FlowInStepsClampedToBalanceAndRemaining) {
    const PaymentCase& c = GetParam();
    SetBalance(c.balance);
    Load({.price = c.price});
    trigger->OnInteractEnter();
    Stand(6.0);  // long enough for every case: at most 60 steps of 2 frames
    const std::vector<int> paid = Payments(c.balance);
    // Comparing the whole sequence catches a wrong step size or order that would still add up to
    // the right total.
    EXPECT_EQ(paid, c.payments);
    int total = 0;
    for (int p : paid) total += p;
    EXPECT_EQ(GameEconomy::PlayerMoney(), c.balance - total);
    EXPECT_EQ(zone->IsUnlocked, c.opens);
    // What left the balance must equal what the zone received; money may neither vanish nor appear
    // between the two.
    EXPECT_EQ(zone->requirements[0].Spent, total);
    EXPECT_EQ(levelsCompleted, c.opens ? 1 : 0);
    EXPECT_EQ(thing->coolUnlocks, c.opens ? 1 : 0);
}

// Builds count equal payments followed by a remainder; a last of 0 adds nothing. Steps(19, 5, 5)
// is five times 19 and then 5, together 100.
std::vector<int> Steps(int step, int count, int last) {
    std::vector<int> v(static_cast<std::size_t>(count), step);
    if (last > 0) v.push_back(last);
    return v;
}

// A payment is the smallest of step, balance and remaining price. With 500 in hand and a price of
// 5000, the step is 232: two steps leave 36, which is paid as the last one. With 1000 for 1000,
// twelve steps of 83 make 996 and the last pays 4.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentSteps,
    ::testing::Values(PaymentCase{"SmallPriceLastStepTakesWhatIsMissing", 100, 1000, Steps(19, 5, 5), true},
                      PaymentCase{"BalanceBelowOneStepPaysWhatThereIs", 100, 7, {7}, false},
                      PaymentCase{"BalanceRunsOutMidway", 5000, 500, Steps(232, 2, 36), false},
                      PaymentCase{"ExactBalanceOpensWithNothingLeft", 1000, 1000, Steps(83, 12, 4), true},
                      PaymentCase{"LargePriceThirtyTwoSteps", 15000, 20000, Steps(470, 31, 430), true},
                      PaymentCase{"EmptyBalancePaysNothing", 100, 0, {}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UnlockZoneTest, StepsAreTwoFramesApartAndTheFirstComesAfterTheInterval) {
    SetBalance(1000);
    Load({.price = 1000});
    trigger->OnInteractEnter();  // the first loop step runs inside the call: 1/60 s counted
    EXPECT_TRUE(balances.empty());
    world->Step();  // 2/60 > 0.02: the first step
    EXPECT_EQ(balances.size(), 1u);
    world->Step();
    EXPECT_EQ(balances.size(), 1u);
    world->Step();
    EXPECT_EQ(balances.size(), 2u);
}

TEST_F(UnlockZoneTest, WalkingThroughPaysNothingAndStoppingStartsThePayment) {
    SetBalance(1000);
    Load({.price = 1000});
    // Walking has to begin before the trigger is entered, or a payment could start while the
    // porter still counts as standing.
    Walk();
    trigger->OnInteractEnter();
    Stand(1.0);
    EXPECT_TRUE(balances.empty());
    // The trigger is not entered again: the loop begun by the first entry has to notice by itself
    // that the porter stopped.
    Halt();
    Stand(0.1);
    EXPECT_FALSE(balances.empty());
}

TEST_F(UnlockZoneTest, WalkingOffMidPaymentStopsAtOnceAndReenteringRestartsTheTimer) {
    SetBalance(1000);
    Load({.price = 1000});
    trigger->OnInteractEnter();
    // Six frames hold exactly three payments, on frames 1, 3 and 5, because the enter call has
    // already counted one frame. The fourth would fall on frame 7.
    Stand(3 * 2 * kFrame);
    ASSERT_EQ(Payments(1000), Steps(83, 3, 0));
    trigger->OnInteractExit();
    EXPECT_FALSE(trigger->IsPaying());
    Stand(2.0);
    EXPECT_TRUE(balances.empty());
    // Leaving refunds nothing: the 249 already paid stay with the zone.
    EXPECT_EQ(zone->requirements[0].Spent, 3 * 83);

    // Timer restarts from 0: a frame before the interval passes, nothing.
    trigger->OnInteractEnter();
    EXPECT_TRUE(balances.empty());
    world->Step();
    EXPECT_EQ(balances.size(), 1u);
}

// ---- opening in play

TEST_F(UnlockZoneTest, OpeningInPlayCompletesOneLevelPlacesThePorterAndHidesTheZone) {
    SetBalance(1000);
    Load({.price = 100, .exitPoints = {{3, 0, 0}, {-3, 0, 0}, {0, 0, 5}}});
    const int levelBefore = Zember::Ostrin::PlayerPrefKeys::CurrentLevel();
    EXPECT_EQ(colours->renderers.size(), 2u);
    // Checked before paying, so that the later check for paint proves a change back.
    for (const auto& r : colours->renderers) EXPECT_EQ(r->material, grey) << "a locked thing is grey";
    const int vibrationsBefore = haptics->vibrationCount();
    // Handles instead of raw pointers, because opening may destroy these objects. A handle then
    // tests false, where a raw pointer would dangle.
    const Engine::Handle<Padlock> lock = padlock;
    const Engine::Handle<Engine::GameObject> triggerObject = trigger->gameObject();

    trigger->OnInteractEnter();
    // The price takes six payments, the last on frame 11, about 0.18 s in. The rest of the second
    // lets the canvas shrink and the bounce finish.
    Stand(1.0);
    ASSERT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(levelsCompleted, 1);
    EXPECT_EQ(Zember::Ostrin::PlayerPrefKeys::CurrentLevel(), levelBefore + 1);
    EXPECT_TRUE(LevelManager::IsLevelPlaying()) << "the next level starts at once";
    EXPECT_EQ(thing->coolUnlocks, 1);
    EXPECT_EQ(thing->instantUnlocks, 0);
    EXPECT_EQ(onUnlocks, 1);
    EXPECT_EQ(confetti->playCount(), 1);
    EXPECT_GT(haptics->vibrationCount(), vibrationsBefore);
    // Two exit points at the same distance: the first wins.
    EXPECT_NEAR(movement->transform()->position().x, 3.0f, 1e-3f);
    ASSERT_TRUE(triggerObject);
    EXPECT_FALSE(triggerObject->activeSelf());
    ASSERT_TRUE(zone->unlockableCanvas);
    EXPECT_FALSE(zone->unlockableCanvas->gameObject()->activeSelf()) << "shrunk in 0.1 s, then hidden";
    EXPECT_EQ(zone->transform()->localScale(), Vector3(1, 1, 1)) << "the bounce ends where it began";
    for (const auto& r : colours->renderers) EXPECT_EQ(r->material, paint);
    EXPECT_FALSE(colours->shouldColorChange);
    // The padlock's own animation may outlast the first second, so its destruction is checked
    // after another one.
    Stand(1.0);
    EXPECT_FALSE(lock) << "the padlock destroys itself after its animation";
    EXPECT_EQ(PlayerPrefs::GetInt("TestThingisUnlocked"), 1);
}

TEST_F(UnlockZoneTest, OverpaymentIsClippedToThePrice) {
    Load({.price = 100});
    // Spend is called on the zone itself, so no balance is needed. It returns whether the zone is
    // open afterwards: 60 of 100 is not enough, and of the second 60 just 40 count.
    EXPECT_FALSE(zone->Spend(Requirements::RequirementType::Money, 60));
    EXPECT_TRUE(zone->Spend(Requirements::RequirementType::Money, 60));
    EXPECT_EQ(zone->requirements[0].Spent, 100);
    EXPECT_TRUE(zone->Spend(Requirements::RequirementType::Money, 60)) << "an open zone takes nothing";
    EXPECT_EQ(zone->requirements[0].Spent, 100);
    EXPECT_EQ(levelsCompleted, 1);
}

TEST_F(UnlockZoneTest, ZoneWithoutMoneyRequirementTakesNothing) {
    SetBalance(500);
    Load({.withRequirement = false});
    // An empty requirements list does not mean free: the zone stays shut, unlike one with a price
    // of 0.
    EXPECT_FALSE(zone->Spend(Requirements::RequirementType::Money, 50));
    EXPECT_EQ(zone->RequiredMoney(), 0);
    EXPECT_FALSE(trigger->Eligible(Requirements::RequirementType::Money));
    trigger->OnInteractEnter();
    Stand(1.0);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 500);
}

TEST_F(UnlockZoneTest, BarAndTextShowWhatIsPaidAndWhatIsMissing) {
    SetBalance(5000);
    Load({.price = 1500});
    EXPECT_EQ(text->text(), "$1.5K");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    trigger->OnInteractEnter();
    // Twenty frames hold ten payments, so 10 * 107 = 1070 is paid and 1500 - 1070 = 430 remains.
    Stand(10 * 2 * kFrame);  // step of 1500 is 107
    EXPECT_EQ(zone->requirements[0].Spent, 1070);
    // Amounts below a thousand end in a space where larger ones have their letter.
    EXPECT_EQ(text->text(), "$430 ");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1070.0f / 1500.0f);
}

// ---- saved state

TEST_F(UnlockZoneTest, HalfPaidZoneKeepsItsPaymentAcrossAReloadWithoutASavePoint) {
    SetBalance(1000);
    Load({.eventId = "HrController", .price = 1000});
    trigger->OnInteractEnter();
    Stand(4 * 2 * kFrame);
    ASSERT_EQ(zone->requirements[0].Spent, 4 * 83);
    // Killed here: no save point ran, yet balance and zone reached the store together.
    EXPECT_EQ(PlayerPrefs::GetInt("HrControllerspent_0"), 4 * 83);
    EXPECT_EQ(PlayerPrefs::GetInt("HrControllermet_0"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("HrControllerisUnlocked"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("HrControllershouldColorChange"), 1);
    // Balance and payment have to be stored together: saving just one would lose money or create
    // it when the game stops between the two.
    EXPECT_EQ(GameEconomy::PlayerMoney() + PlayerPrefs::GetInt("HrControllerspent_0"), 1000);

    Load({.eventId = "HrController", .price = 1000});
    // SetBalance is not called again, so both the 332 paid and the 668 left come from the store.
    EXPECT_EQ(zone->requirements[0].Spent, 4 * 83);
    EXPECT_FALSE(zone->IsUnlocked);
    EXPECT_EQ(text->text(), "$668 ");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.332f);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 1000 - 4 * 83);
}

TEST_F(UnlockZoneTest, ChangedPriceAppliesToThePartNotYetPaid) {
    // Stored before Load, as if an earlier run had paid 300 at another price. At 500 that leaves
    // 200.
    PlayerPrefs::SetInt("TestThingspent_0", 300);
    Load({.price = 500});
    EXPECT_EQ(zone->requirements[0].Remaining(), 200);
    EXPECT_EQ(text->text(), "$200 ");
    // A price lowered below what was paid opens the zone silently.
    Load({.price = 250});
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(levelsCompleted, 0);
    // The thing was created by the second load, so this count belongs to that load alone.
    EXPECT_EQ(thing->instantUnlocks, 1);
}

// The store's schema allows any 32-bit amount; one edited past either end of [0, price] must neither
// overflow the remaining amount (the lowest int opened the zone for nothing) nor make it cost more.
TEST_F(UnlockZoneTest, StoredAmountsOutsideZeroToThePriceAreClampedToIt) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int stored;
        int remaining;
        bool open;
    } cases[] = {{kMin, 500, false}, {-1, 500, false}, {0, 500, false}, {1, 499, false},
                 {499, 1, false},    {500, 0, true},   {501, 0, true},  {kMax, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("TestThingspent_0", c.stored);
        // An open zone saves its flag, which would open the next case whatever its amount.
        // Clearing it makes 501 and the largest int open by their amount.
        PlayerPrefs::SetInt("TestThingisUnlocked", 0);
        Load({.price = 500});
        EXPECT_EQ(zone->requirements[0].Remaining(), c.remaining);
        EXPECT_EQ(zone->IsUnlocked, c.open);
        EXPECT_EQ(levelsCompleted, 0);
    }
}

TEST_F(UnlockZoneTest, OpenedZoneReopensSilentlyAndNothingIsPaidTwice) {
    SetBalance(1000);
    Load({.price = 100});
    trigger->OnInteractEnter();
    Stand(1.0);
    ASSERT_TRUE(zone->IsUnlocked);
    ASSERT_EQ(GameEconomy::PlayerMoney(), 900);
    const int level = Zember::Ostrin::PlayerPrefKeys::CurrentLevel();
    // Set back by hand because the paid opening above already counted one level.
    levelsCompleted = 0;
    const int vibrations = haptics->vibrationCount();

    Load({.price = 100});
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(thing->instantUnlocks, 1);
    EXPECT_EQ(thing->coolUnlocks, 0);
    EXPECT_GE(onUnlocks, 1);
    // The confetti is a new object after the reload, so its count starts at 0.
    EXPECT_EQ(confetti->playCount(), 0);
    EXPECT_EQ(levelsCompleted, 0);
    EXPECT_EQ(haptics->vibrationCount(), vibrations);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    ASSERT_TRUE(zone->unlockableCanvas);
    EXPECT_FALSE(zone->unlockableCanvas->gameObject()->activeSelf());
    for (const auto& r : colours->renderers) EXPECT_EQ(r->material, paint) << "an open thing is never grey";
    trigger->OnInteractEnter();  // even if something still called it
    // A second is ample for a payment loop to show itself, as the first payment would come within
    // two frames.
    Stand(1.0);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 900);
    EXPECT_EQ(Zember::Ostrin::PlayerPrefKeys::CurrentLevel(), level);
}

TEST_F(UnlockZoneTest, FreeZoneOpensSilentlyAtStart) {
    Load({.price = 0});
    EXPECT_TRUE(zone->IsUnlocked);
    EXPECT_EQ(onUnlocks, 1);
    EXPECT_EQ(thing->instantUnlocks, 1);
    EXPECT_EQ(thing->coolUnlocks, 0);
    EXPECT_EQ(levelsCompleted, 0);
    EXPECT_EQ(confetti->playCount(), 0);
    EXPECT_EQ(haptics->vibrationCount(), 0);
    EXPECT_FALSE(padlock->gameObject()->activeSelf());
}

TEST_F(UnlockZoneTest, SaveWritesEveryKeyUnderTheEventId) {
    Load({.eventId = "3_Room_2", .price = 200});
    // Set directly and below the price, so the saved values are those of a locked, partly paid
    // zone.
    zone->requirements[0].Spent = 40;
    zone->Save();
    // The default of -1 tells a key that was never written from one holding 0. Keys join the event
    // id and the field name without a separator, plus the requirement's index where there is one.
    EXPECT_EQ(PlayerPrefs::GetInt("3_Room_2isUnlocked", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("3_Room_2spent_0", -1), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("3_Room_2met_0", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("3_Room_2shouldColorChange", -1), 1);
}

// ---- the offices' prices

TEST_F(UnlockZoneTest, RequirementLoaderGivesTheOfficeZoneTheTablePriceAndItsStep) {
    // Load is not used because the loader must be part of the scene and the values are read before
    // the first frame.
    world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(kFrame));
    world->RegisterScene("Level", [this](Engine::Scene&) {
        // The thing's own price of 777 must give way to the table's.
        BuildScene({.eventId = "HrController", .price = 777});
        auto* loader = GameObject::Create("Loader")->AddComponent<RemoteUnlockableRequirementLoader>();
        loader->hrRoomCost = zone;
    });
    world->LoadScene("Level");
    const int table = RemoteSet::ConfigurableUnlockableData::HrRoomCost;
    // The table price has to be in place once LoadScene returns, before the zone starts and
    // compares payments with it.
    EXPECT_EQ(zone->requirements[0].requiredAmount, table);
    // The step has to follow the new price; one left over from the old price would make the
    // payment run too fast or too slow.
    EXPECT_EQ(zone->requirements[0].SpendAmount, Requirements::StepAmount(table));
    world->Step();
    EXPECT_EQ(zone->IsUnlocked, table == 0) << "a free office opens silently";
}

// ---- colour switcher

TEST_F(UnlockZoneTest, ColorSwitcherSkipsTextsAndHidesColourOverridesWhileGrey) {
    Load();
    GameObject* sign = GameObject::Create("Sign", colours->transform());
    auto* signRenderer = sign->AddComponent<Engine::MeshRenderer>();
    sign->AddComponent<Engine::WorldText>();
    auto* tinted = GameObject::Create("Tinted", colours->transform())->AddComponent<Engine::MeshRenderer>();
    tinted->material = paint;
    tinted->colorOverride = Engine::Color{0, 1, 0, 1};
    // The sign and the tinted object were added after the scene started, so the list has to be
    // gathered again.
    colours->CollectRenderers();
    // Body, Top, Sign and Tinted: the text's renderer keeps its slot, empty, so code going through
    // this list must check for empty entries.
    ASSERT_EQ(colours->renderers.size(), 4u);
    EXPECT_FALSE(colours->renderers[2]) << "the text's renderer is left empty";
    colours->SetGrey();
    EXPECT_NE(signRenderer->material, grey);
    EXPECT_EQ(tinted->material, grey);
    // A colour override would show through the grey material, so it is taken off and has to be
    // remembered for SetOriginal.
    EXPECT_FALSE(tinted->colorOverride);
    colours->SetOriginal();
    EXPECT_EQ(tinted->material, paint);
    EXPECT_EQ(tinted->colorOverride, (Engine::Color{0, 1, 0, 1}));
}

// A locked padlock out of the camera's view keeps still and picks up where it stopped
// when shown again; with no camera at all it always plays.
TEST(PadlockTest, LockedAnimationsPauseWhileTheCameraDoesNotShowItsLayer) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    GameObject* lockObject = GameObject::Create("Padlock");
    // Kept inactive until both animation targets are set, so that the padlock does not start
    // without them.
    lockObject->SetActive(false);
    lockObject->setLayer(9);
    auto* lock = lockObject->AddComponent<Padlock>();
    Engine::Transform* bob = GameObject::Create("Bob", lockObject->transform())->transform();
    // One transform serves both animations, so its height shows the bobbing and its rotation the
    // turning.
    lock->verticalAnim = bob;
    lock->rotationAnim = bob;
    lockObject->SetActive(true);
    world.RunFrames(6);
    const float movedFreely = bob->localPosition().y;
    EXPECT_GT(movedFreely, 0.0f) << "no camera: it plays";

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag(Engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    // Hidden before another frame runs, so the camera never shows the layer until the test asks
    // for it.
    camera->SetLayerVisible(9, false);
    // Gives the pause time to take effect before the pose is sampled; the next ten frames must
    // then leave it unchanged.
    world.RunFrames(10);
    const float held = bob->localPosition().y;
    const Engine::Quaternion turn = bob->localRotation();
    world.RunFrames(10);
    EXPECT_EQ(bob->localPosition().y, held);
    EXPECT_EQ(bob->localRotation(), turn);
    camera->SetLayerVisible(9, true);
    // Kept short because the check expects a greater height, which needs the bob to be still
    // rising when it resumes.
    world.RunFrames(3);
    EXPECT_GT(bob->localPosition().y, held) << "shown: it goes on";
}

}  // namespace
}  // namespace Halcyra::GamePlay::UnlockSystem
