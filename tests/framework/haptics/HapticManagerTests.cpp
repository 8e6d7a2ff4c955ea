#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/haptics/HapticManager.h"

namespace Zember::Ostrin {
namespace {

using Engine::RecordingHapticDevice;
using Kind = RecordingHapticDevice::Kind;

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingHapticDevice>(patternsSupported);
        device = owned.get();
        Engine::Haptics::SetDevice(std::move(owned));
        manager = Engine::GameObject::Create("haptics")->AddComponent<HapticManager>();
        device->Clear();  // drop the Initialise of OnEnable
    }
    /// Steps real time forward by whole 10 ms frames.
    void Wait(double seconds) {
        for (int frames = static_cast<int>(seconds * 100 + 0.5); frames > 0; --frames) world.Step();
    }

    // SetUp reads this when it builds the device, so a derived fixture has to change it before
    // calling the base SetUp.
    bool patternsSupported = true;
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    RecordingHapticDevice* device = nullptr;
    HapticManager* manager = nullptr;
};

TEST_F(HapticManagerTest, AtMostOneVibrationStartsPerTenthOfASecondOfRealTime) {
    HapticManager::Haptic(HapticType::SoftImpact);
    HapticManager::Haptic(HapticType::SoftImpact);
    EXPECT_EQ(device->vibrationCount(), 1) << "same frame";
    EXPECT_TRUE(HapticManager::isLocked);

    world.setTimeScale(0.0f);  // the lock runs on real time, not game time
    Wait(0.05);
    HapticManager::Haptic(HapticType::LightImpact);
    EXPECT_EQ(device->vibrationCount(), 1) << "0.05 s later";
    // 5 frames and then 7 more make 0.12 s, past the 0.1 s lock. With the time scale at 0, a lock
    // on game time would still hold.
    Wait(0.07);
    HapticManager::Haptic(HapticType::LightImpact);
    EXPECT_EQ(device->vibrationCount(), 2) << "0.12 s after the first";
    ASSERT_EQ(device->calls().back().kind, Kind::Impulse);
    EXPECT_FLOAT_EQ(device->calls().back().amplitude, 0.35f);
}

TEST_F(HapticManagerTest, SettingOffOrInterstitialSilencesWithoutLocking) {
    struct Case {
        const char* name;
        bool hapticEnable;
        bool interstitial;
    };
    for (const Case& c : {Case{"setting off", false, false}, Case{"interstitial", true, true}}) {
        HapticManager::SetHapticEnable(c.hapticEnable);
        // The flag is copied into the callback, which therefore does not depend on the loop
        // variable.
        HapticManager::AdvertOnScreen = [on = c.interstitial] { return on; };
        HapticManager::Haptic(HapticType::MediumImpact);
        HapticManager::Haptic(AdvancedHapticType::Laser);
        HapticManager::StartContinuousHaptic(1.0f, 0.5f, 2.0f);
        EXPECT_EQ(device->vibrationCount(), 0) << c.name;
        EXPECT_FALSE(HapticManager::isLocked) << c.name;
        EXPECT_FALSE(HapticManager::isContinuousHapticContinue) << c.name;
        HapticManager::SetHapticEnable(true);
        HapticManager::AdvertOnScreen = nullptr;
        HapticManager::Haptic(HapticType::MediumImpact);
        EXPECT_EQ(device->vibrationCount(), 1) << c.name << ": plays once switched back";
        // The impact that just played has set the lock. Without this reset the next row would
        // begin locked and fail its isLocked check.
        HapticManager::ResetState();
        device->Clear();
    }
    // The switch is written to the preferences, so it outlasts ResetState.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IsHapticEnable", -1), 1);
}

TEST_F(HapticManagerTest, NoneLocksNothing) {
    HapticManager::Haptic(HapticType::None);
    EXPECT_FALSE(HapticManager::isLocked);
    // This plays in the same frame as the None request, which shows that None leaves no lock
    // behind.
    HapticManager::Haptic(HapticType::Warning);
    EXPECT_EQ(device->vibrationCount(), 1);
}

TEST_F(HapticManagerTest, PatternsComeFromTheBuiltInResourcesAndShareTheLock) {
    HapticManager::Haptic(AdvancedHapticType::Boing);
    ASSERT_EQ(device->vibrationCount(), 1);
    EXPECT_EQ(device->calls()[0].kind, Kind::Pattern);
    EXPECT_EQ(device->calls()[0].pattern, Engine::Resources::LoadText("AHAP/NVBoing").value());
    HapticManager::Haptic(HapticType::SoftImpact);
    // A pattern holds back both a simple impact and another pattern, so the two kinds share one
    // lock.
    HapticManager::Haptic(AdvancedHapticType::Dice);
    EXPECT_EQ(device->vibrationCount(), 1) << "locked";
}

TEST(HapticPatterns, EveryPatternShipsAndParses) {
    // The loop needs the enumeration to run from 0 without gaps and to end with Teleport. A type
    // added after it would not be covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(AdvancedHapticType::Teleport); ++i) {
        const auto type = static_cast<AdvancedHapticType>(i);
        const std::string path = HapticManager::PatternResourcePath(type);
        EXPECT_EQ(path, "AHAP/NV" + std::string(ToString(type)));
        auto text = Engine::Resources::LoadText(path);
        ASSERT_TRUE(text.ok()) << text.error();
        auto pattern = Engine::HapticPattern::Parse(text.value());
        ASSERT_TRUE(pattern.ok()) << path << ": " << pattern.error();
        EXPECT_FALSE(pattern.value().events().empty()) << path;
        EXPECT_LT(pattern.value().length(), 1.5) << path << " should stay a short effect";
    }
}

class HapticManagerWithoutPatterns : public HapticManagerTest {
protected:
    void SetUp() override {
        patternsSupported = false;
        HapticManagerTest::SetUp();
    }
};

TEST_F(HapticManagerWithoutPatterns, FallsBackToAMediumImpact) {
    HapticManager::Haptic(AdvancedHapticType::Heartbeats);
    ASSERT_EQ(device->calls().size(), 1u);
    EXPECT_EQ(device->calls()[0].kind, Kind::Impulse);
    // An impulse of 0.60 replaces the pattern on a device that cannot play patterns, so the
    // request is not lost.
    EXPECT_FLOAT_EQ(device->calls()[0].amplitude, 0.60f);
}

TEST_F(HapticManagerTest, LongVibrationBlocksShortOnesUntilItEnds) {
    HapticManager::StartContinuousHaptic(0.8f, 0.3f, 0.5f);
    HapticManager::StartContinuousHaptic(0.1f, 0.1f, 9.0f);  // one runs: ignored
    ASSERT_EQ(device->vibrationCount(), 1);
    EXPECT_FLOAT_EQ(device->calls()[0].duration, 0.5f);
    // At 0.3 s the 0.5 s vibration still runs and blocks the impact. A further 0.25 s makes 0.55
    // s, when it has ended and the flag is clear.
    Wait(0.3);
    HapticManager::Haptic(HapticType::HeavyImpact);
    EXPECT_EQ(device->vibrationCount(), 1) << "during the long vibration";
    Wait(0.25);
    EXPECT_FALSE(HapticManager::isContinuousHapticContinue);
    HapticManager::Haptic(HapticType::HeavyImpact);
    EXPECT_EQ(device->vibrationCount(), 2);

    // This starts right after an impact, with no wait, so the short lock does not hold back a long
    // vibration. The recorded Stop confirms that it ran, since stopping with nothing running sends
    // no call.
    HapticManager::StartContinuousHaptic(0.8f, 0.3f, 5.0f);
    HapticManager::StopContinuousHaptic();
    EXPECT_FALSE(HapticManager::isContinuousHapticContinue);
    EXPECT_EQ(device->calls().back().kind, Kind::Stop);
    device->Clear();
    HapticManager::StopContinuousHaptic();
    EXPECT_TRUE(device->calls().empty()) << "nothing to stop";
}

TEST_F(HapticManagerTest, SurvivesSceneLoadsAndOpensTheDeviceWhileEnabled) {
    world.RegisterScene("Level", [](Engine::Scene&) {});
    world.LoadScene("Level");
    EXPECT_EQ(HapticManager::Instance(), manager);
    manager->setEnabled(false);
    manager->setEnabled(true);
    // Two calls in all: disabling releases the device and enabling opens it again. The scene load
    // itself adds none.
    ASSERT_EQ(device->calls().size(), 2u);
    EXPECT_EQ(device->calls()[0].kind, Kind::Release);
    EXPECT_EQ(device->calls()[1].kind, Kind::Initialise);
}

TEST_F(HapticManagerTest, WithoutAManagerTheLockStays) {
    // The first request still vibrates and sets the lock, but no manager is left to clear it. Even
    // 0.5 s, five times the lock period, does not let the second one through.
    world.Destroy(manager->gameObject());
    world.Step();
    HapticManager::Haptic(HapticType::Selection);
    Wait(0.5);
    HapticManager::Haptic(HapticType::Selection);
    EXPECT_EQ(device->vibrationCount(), 1);
}

}  // namespace
}  // namespace Zember::Ostrin
