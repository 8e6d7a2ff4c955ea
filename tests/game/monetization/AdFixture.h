/*
 * Runs rewarded videos in a small world and collects their results for the tests. SetUp fixes the
 * SDK delay, the random seed and the Unix time; Open then resets the ad network, builds the scene,
 * runs one frame and starts appending each result to `outcomes`. Until Open has run, `ads` is null
 * and the scene has no joystick.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/time/UnixClock.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/monetization/RwManager.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::Monetization {

/// A level scene with the ad manager, the journey reporter and a joystick, over the ad
/// network stand-in, stepped at 60 frames a second of game and real time.
class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PublisherSdk::SetReadyDelay(0.0f);
        Engine::Random::Seed(3);
        Engine::UnixClock::SetBaseMilliseconds(1.8e12);
    }
    /// Builds the scene; `network` sets the stand-in up first.
    void Open(const Engine::AdNetworkSettings& network = {}, bool withJourneys = true) {
        // Reset comes before the scene loads, so that the ad manager starts against the settings
        // of this test.
        Engine::AdNetwork::Instance().Reset(network);
        // Unscaled time keeps a video running even when the game's time scale is zero.
        world.InstallSystem(Engine::SystemSlot::AdNetwork,
                            [] { Engine::AdNetwork::Instance().Advance(Engine::Time::unscaledDeltaTime()); });
        world.RegisterScene("Ads", [withJourneys](Engine::Scene&) {
            Engine::GameObject::Create("Joystick")->AddComponent<GamePlay::VariableJoystick>();
            Engine::GameObject::Create("RwManager")->AddComponent<RwManager>();
            if (withJourneys)
                Engine::GameObject::Create("Journeys")->AddComponent<Analytics::UserJourneyReporter>();
        });
        world.LoadScene("Ads");
        world.Step();
        ads = RwManager::Instance();
        // A failed ASSERT returns from Open only; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_NE(ads, nullptr);
        ads->OnRewardedAdResultCallback.Add(this, [this](RwManager::RwCallback r, const std::string& type) {
            outcomes.push_back({r, type});
        });
    }
    /// Names of the rewarded-video analytics events sent so far.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (const auto& e : Engine::PublisherSdk::Events())
            if (e.name.rfind("rw_", 0) == 0) names.push_back(e.name);
        return names;
    }
    GamePlay::VariableJoystick* Joystick() {
        return world.FindFirstObjectByType<GamePlay::VariableJoystick>(true);
    }

    struct Outcome {
        RwManager::RwCallback result;
        std::string type;
    };
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    RwManager* ads = nullptr;
    std::vector<Outcome> outcomes;
    // The network is shared by the whole process, so its state outlives a test until the next
    // Reset.
    Engine::AdNetwork& net = Engine::AdNetwork::Instance();
};

}  // namespace Halcyra::Monetization
