/*
 * Checks that ad impressions reach the analytics SDK with the right format and revenue, and that
 * the social SDK is activated when analytics starts. The ad fixture supplies a test network with
 * chosen revenues; the reporter turns each impression into two events, and the tests read them
 * back from the SDK's own record. Both SDKs keep static state, so it is reset around each test,
 * and any failure to be simulated is set before the component that meets it is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/log/Log.h"
#include "engine/sdk/ImpressionSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/analytics/ControllerImpressions.h"
#include "game/monetization/AdFixture.h"

namespace Halcyra::Analytics {
namespace {

using Engine::ImpressionSdk;

class Impressions : public Monetization::AdFixture {
protected:
    // The SDKs are reset after the base is set up and before it is torn down, so no events pass
    // from one test to the next.
    void SetUp() override {
        AdFixture::SetUp();
        ImpressionSdk::Reset();
        Engine::SocialSdk::Reset();
    }
    void TearDown() override {
        ImpressionSdk::Reset();
        Engine::SocialSdk::Reset();
        AdFixture::TearDown();
    }
    // The network is opened with its settings first, then the reporter is added to the running
    // scene.
    void OpenWithReporter(const Engine::AdNetworkSettings& settings = {}) {
        Open(settings);
        Engine::GameObject::Create("ControllerImpressions")->AddComponent<ControllerImpressions>();
    }
    /// "name format value" per impression event.
    static std::vector<std::string> Logged() {
        std::vector<std::string> out;
        for (const auto& e : ImpressionSdk::Events()) {
            std::string line = e.name;
            // Two passes put the format ahead of the value whatever the order of the parameters. A
            // value of another type would make std::get throw, so the types are checked as well.
            for (const auto& [name, value] : e.parameters)
                if (name == "ad_format") line += " " + std::get<std::string>(value);
            for (const auto& [name, value] : e.parameters)
                if (name == "value") line += " " + std::to_string(std::get<double>(value));
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(Impressions, EveryImpressionIsLoggedTwiceWithItsFormatAndRevenue) {
    Engine::AdNetworkSettings settings;
    // The three revenues differ, so a mix-up of formats shows, and all are exact in binary, so the
    // six decimals of to_string come out clean: 0.125 gives "0.125000".
    settings.interstitialRevenue = 0.25;
    settings.rewardedRevenue = 0.5;
    settings.bannerRevenue = 0.125;
    OpenWithReporter(settings);
    world.RunFor(2.0);  // initialised, loaded, banner shown
    ASSERT_TRUE(net.bannerVisible());
    world.RunFor(0.1);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"ad_impression Banner 0.125000",
                                                  "custom_ad_impression Banner 0.125000"}));

    ads->ShowInterstitial();
    bool exists = false;
    // Leaves time between the two ads, so that the rewarded one is not requested on top of the
    // interstitial.
    world.RunFor(6.0);
    ads->ShowRewarded("HireHelper", exists);
    world.RunFor(0.1);
    const auto logged = Logged();
    // Two events for each of three ads: 0 and 1 for the banner, 2 and 3 for the interstitial, 4
    // and 5 for the rewarded one.
    ASSERT_EQ(logged.size(), 6u);
    EXPECT_EQ(logged[2], "ad_impression Fullscreen 0.250000");
    EXPECT_EQ(logged[4], "ad_impression Rewarded Video 0.500000");
    EXPECT_EQ(logged[5], "custom_ad_impression Rewarded Video 0.500000");

    // A copy, which keeps the reference taken below valid.
    const auto events = ImpressionSdk::Events();
    const auto& first = events.front();
    std::vector<std::string> names;
    for (const auto& [name, value] : first.parameters) names.push_back(name);
    // Compares the order too, which is why index 5 can be read as the currency afterwards.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(first.parameters[5].second), "USD");
}

TEST_F(Impressions, ASecondReporterRemovesItselfAndEventsAreNotDoubled) {
    OpenWithReporter();
    Engine::GameObject::Create("Second")->AddComponent<ControllerImpressions>();
    // Gives the second reporter a frame to remove itself before the banner is shown; two live ones
    // would log 4 events.
    world.Step();
    EXPECT_EQ(world.FindObjectsByType<ControllerImpressions>(true).size(), 1u);
    world.RunFor(2.1);
    EXPECT_EQ(ImpressionSdk::Count(), 2) << "one banner impression, logged as two events";
}

TEST_F(Impressions, AFailedDependencyCheckLogsAnErrorAndStillCollects) {
    // Set before the reporter exists, as is the log capture, so that neither the check nor its
    // error is missed.
    ImpressionSdk::SetDependencyStatus(ImpressionSdk::DependencyStatus::UnavailableOther);
    Engine::LogCapture log;
    OpenWithReporter();
    bool error = false;
    for (const auto& r : log.Records()) error |= r.level == Engine::LogLevel::Error;
    EXPECT_TRUE(error);
    EXPECT_TRUE(ImpressionSdk::collectionEnabled());
}

TEST_F(Impressions, TheSocialSdkIsActivatedOnceInitialised) {
    struct Case {
        bool initialisedBefore, initSucceeds;
        int activations;
        bool warns;
    };
    // The rows are: already initialised, initialised by the manager, and failing to initialise.
    // The first two must both end in exactly one activation, the last in none and a warning.
    for (const Case c :
         {Case{true, true, 1, false}, Case{false, true, 1, false}, Case{false, false, 0, true}}) {
        Engine::SocialSdk::Reset();
        if (c.initialisedBefore) Engine::SocialSdk::Init({});
        Engine::SocialSdk::SetInitSucceeds(c.initSucceeds);
        Engine::LogCapture log;
        // A separate world for each row, so that each gets a new manager.
        Engine::World w(std::make_unique<Engine::FixedStepClock>(0.1));
        w.RegisterScene("S", [](Engine::Scene&) {
            Engine::GameObject::Create("A")->AddComponent<Zember::Ostrin::Analytics::AnalyticsManager>();
        });
        w.LoadScene("S");
        w.Step();
        EXPECT_EQ(Engine::SocialSdk::activations(), c.activations);
        bool warned = false;
        for (const auto& r : log.Records()) warned |= r.message == "Failed to initialize the social SDK";
        EXPECT_EQ(warned, c.warns);
    }
}

}  // namespace
}  // namespace Halcyra::Analytics
