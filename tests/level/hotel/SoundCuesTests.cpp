/*
 * Raises the game events a sound cue listener reacts to and reads back, from a recording output,
 * the names of the cues it played. The fixture builds the event sources and the listener, then
 * takes one step so that the listener is subscribed before a test body runs. Pops are played while
 * the world steps, whereas event cues are in the recording as soon as the event returns. The last
 * test needs no fixture and measures the clips of the sound bank.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/StackableProduct.h"
#include "game/management/ActionType.h"
#include "game/management/HotelNameUI.h"
#include "game/management/ManagementUI.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/RwManager.h"
#include "game/rooms/Door.h"
#include "game/ui/SettingsUI.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/hotel/ConfettiBurst.h"
#include "level/hotel/SoundBank.h"
#include "level/hotel/SoundCues.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Names = std::vector<std::string>;

// The cue listener beside a porter's carry stack, an unlock zone, the ad manager and the store,
// with a recording in place of the sound device.
class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto out = std::make_unique<Engine::RecordingAudioOutput>();
        // The raw pointer is taken before the move, since out is null afterwards; the fixture does
        // not own the output.
        recording = out.get();
        Engine::Audio::SetOutput(std::move(out));

        GameObject* carry = GameObject::Create("Carry Stack");
        carry->AddComponent<GamePlay::MultiTypeStack>()->stackWorldPos = carry->transform();
        stack = carry->AddComponent<GamePlay::LimitedMultiTypeStack>();
        // Just enough for the pick-up test, which adds 3 items and then 7 without emptying the
        // stack, each of weight 1.
        stack->stackLimit = 10;

        GameObject* zoneObject = GameObject::Create("Zone");
        zone = zoneObject->AddComponent<GamePlay::UnlockSystem::Unlockable>();
        trigger = GameObject::Create("Trigger", zoneObject->transform())
                      ->AddComponent<GamePlay::UnlockSystem::UnlockableTrigger>();
        trigger->unlockable = zone;
        ads = GameObject::Create("RwManager")->AddComponent<Monetization::RwManager>();
        store = GameObject::Create("InAppPurchaser")->AddComponent<Monetization::InAppPurchaser>();

        cues = GameObject::Create("Sound Cues")->AddComponent<SoundCues>();
        cues->porterStack = stack;
        world.Step();  // starts: the listener subscribes
    }

    // Puts new items of weight 1 on the stack with no step in between, so to the listener they
    // arrive within a single frame.
    void PickUp(int items) {
        for (int i = 0; i < items; ++i) {
            auto* item = GameObject::Create("Item")->AddComponent<GamePlay::StackableProduct>();
            auto data = std::make_shared<GamePlay::ProductData>();
            data->productWeight = 1;
            item->productData = data;
            stack->AppendToStack(item);
        }
    }

    // A fixed step of 1/60 s ties time to the number of frames alone: four frames are 66.7 ms on
    // any machine.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Engine::RecordingAudioOutput* recording = nullptr;
    GamePlay::LimitedMultiTypeStack* stack = nullptr;
    GamePlay::UnlockSystem::Unlockable* zone = nullptr;
    GamePlay::UnlockSystem::UnlockableTrigger* trigger = nullptr;
    Monetization::RwManager* ads = nullptr;
    Monetization::InAppPurchaser* store = nullptr;
    SoundCues* cues = nullptr;
};

TEST_F(SoundCuesTest, APickUpOfThreeGivesThreePopsSpacedApart) {
    PickUp(3);
    std::vector<double> at;
    for (int f = 0; f < 30; ++f) {
        const std::size_t before = recording->played().size();
        world.Step();
        // A time is noted once per step however many pops it held, so three times for three pops
        // prove that no two shared a frame.
        if (recording->played().size() > before) at.push_back(world.unscaledTime());
    }
    EXPECT_EQ(recording->Names(), (Names{"pop", "pop", "pop"}));
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], cues->settings.popInterval - 1e-9);

    recording->Clear();
    PickUp(7);  // a whole stack at once pops a short run, not seven
    world.RunFor(1.0);
    EXPECT_EQ(recording->Count("pop"), cues->settings.maxPendingPops);
}

TEST_F(SoundCuesTest, MoneyBundlesTickAtMostOncePerInterval) {
    // The interval runs from the last tick that sounded, not from a bundle that was skipped. With
    // bundles at frames 0, 4, 8 and so on to 28, the one at 4 comes after 67 ms and is silent, the
    // one at 8 comes after 133 ms and ticks, so 8 bundles give 4 ticks.
    const struct {
        const char* what;
        int framesApart;
        int bundles;
        int ticks;
    } cases[] = {
        // 70 ms is 4.2 frames at 60 Hz: every fifth frame's bundle ticks.
        {"a bundle every frame", 1, 30, 6},
        {"every fourth frame, 67 ms apart", 4, 8, 4},
        {"every fifth frame", 5, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the interval of the case before run out, so the first bundle of each case ticks.
        world.RunFor(1.0);
        recording->Clear();
        for (int b = 0; b < c.bundles; ++b) {
            GamePlay::Money::OnMoneyCredited.Invoke(5);
            world.RunFrames(c.framesApart);
        }
        EXPECT_EQ(recording->Count("coin"), c.ticks);
        EXPECT_EQ(recording->played().size(), static_cast<std::size_t>(c.ticks));
    }
}

TEST_F(SoundCuesTest, EachMomentPlaysItsCue) {
    using GamePlay::HotelManagement::ActionType;
    using GamePlay::HotelManagement::ManagementUI;
    using Monetization::RwManager;
    // The order of the rows matters: the first payment needs the zone still locked, and the second
    // row leaves it unlocked for the rest.
    const struct {
        const char* what;
        std::function<void()> moment;
        Names cues;
    } cases[] = {
        {"a payment step into a zone", [&] { trigger->OnPaid.Invoke(10); }, {"coin"}},
        {"the step that pays the last of the price",
         [&] {
             // Set before the event, because the listener must find the zone already unlocked when
             // the payment arrives; that alone turns the same payment of 10 from a coin into a
             // chime.
             zone->IsUnlocked = true;
             trigger->OnPaid.Invoke(10);
         },
         {"chime"}},
        {"a confetti burst", [] { ConfettiBurst::OnBurst.Invoke(); }, {"sparkle"}},
        {"a door swings open", [] { GamePlay::RoomSystem::Door::OnSwingOpen.Invoke(); }, {"door"}},
        {"a video watched to its end",
         [&] { ads->OnRewardedAdResultCallback.Invoke(RwManager::RwCallback::Finished, "Floor"); },
         {"reward"}},
        {"a video that failed",
         [&] { ads->OnRewardedAdResultCallback.Invoke(RwManager::RwCallback::Failed, "Floor"); },
         {}},
        {"an office level bought",
         [] { ManagementUI::OnUpgradeBought.Invoke(ActionType::PlayerCapacity); },
         {"chime"}},
        {"a bellboy hired", [] { ManagementUI::OnUpgradeBought.Invoke(ActionType::HireHelper); }, {"chime"}},
        // The name is what that video buys: a chime, and no reward fanfare over it.
        {"the hotel's new name kept",
         [&] {
             ads->OnRewardedAdResultCallback.Invoke(RwManager::RwCallback::Finished,
                                                    GamePlay::HotelManagement::HotelNameUI::kRewardedEventId);
         },
         {"chime"}},
        {"the no-ads purchase completed", [&] { store->OnPurchaseComplete.Invoke({}); }, {"thanks"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.RunFor(0.5);  // past the coin interval of the case before
        recording->Clear();
        c.moment();
        // Read without stepping the world, so a cue must play inside the event itself; comparing
        // the whole list also catches a second cue on top.
        EXPECT_EQ(recording->Names(), c.cues);
    }
}

TEST_F(SoundCuesTest, TheSwitchOffSilencesEveryCueAndOnBringsThemBack) {
    UI::SettingsUI::SetSoundEnable(false);
    PickUp(2);
    GamePlay::Money::OnMoneyCredited.Invoke(5);
    ConfettiBurst::OnBurst.Invoke();
    world.RunFor(0.5);
    EXPECT_TRUE(recording->played().empty());
    // Two pops, one coin and one sparkle: a cue held back by the switch counts as silenced and not
    // as played.
    EXPECT_EQ(cues->silenced(), 4);
    EXPECT_EQ(cues->played(), 0);

    UI::SettingsUI::SetSoundEnable(true);
    GamePlay::RoomSystem::Door::OnSwingOpen.Invoke();
    // Only the door is heard: the four silenced cues are dropped, not kept for later.
    EXPECT_EQ(recording->Names(), (Names{"door"}));
    EXPECT_EQ(cues->last(), "door");
}

TEST_F(SoundCuesTest, ADestroyedListenerHearsNothingMore) {
    world.Destroy(cues->gameObject());
    world.Step();
    GamePlay::Money::OnMoneyCredited.Invoke(5);
    trigger->OnPaid.Invoke(10);
    ads->OnRewardedAdResultCallback.Invoke(Monetization::RwManager::RwCallback::Finished, "Floor");
    // Process-wide notifications: a freed listener left on them would be called here.
    GamePlay::HotelManagement::ManagementUI::OnUpgradeBought.Invoke(
        GamePlay::HotelManagement::ActionType::HireHelper);
    store->OnPurchaseComplete.Invoke({});
    EXPECT_TRUE(recording->played().empty());
}

TEST(SoundBank, EveryCueIsShortQuietAndEndsWithoutAClick) {
    SoundBank bank(44100);
    for (std::size_t i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        SCOPED_TRACE(SoundCueName(cue));
        const auto& clip = bank.Clip(cue);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), SoundCueName(cue));
        EXPECT_GT(clip->duration(), 0.05);
        EXPECT_LT(clip->duration(), 1.5);
        // 20 times log10 of 0.25 is about -12 dB, and the 1e-6 allows for float rounding. The
        // lower bound that follows rejects a cue too faint to notice.
        EXPECT_LE(clip->peak(), 0.25f + 1e-6f) << "no louder than -12 dBFS";
        EXPECT_GT(clip->peak(), 0.1f);
        // A clip that starts or stops away from zero makes the signal jump, which is heard as a
        // click; the last sample is held ten times closer to zero than the first.
        EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f);
        EXPECT_EQ(bank.Clip(cue), clip) << "rendered once";
    }
}

}  // namespace
}  // namespace Halcyra::Level
