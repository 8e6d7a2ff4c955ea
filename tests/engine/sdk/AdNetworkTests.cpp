#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/sdk/AdNetwork.h"

namespace Engine {
namespace {

using Outcome = AdNetwork::RewardedOutcome;

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(7);
        net.Reset(settings);
        net.RewardedResult.Add(this, [this](int r) { results.push_back(r); });
        net.AdLoaded.Add(this, [this](const std::string& id) { loaded.push_back(id); });
        net.InterstitialClosed.Add(this, [this] { ++closes; });
        net.Initialized.Add(this, [this](const std::string&) { ++inits; });
    }
    void TearDown() override {
        net.RewardedResult.RemoveAllOf(this);
        net.AdLoaded.RemoveAllOf(this);
        net.InterstitialClosed.RemoveAllOf(this);
        net.Initialized.RemoveAllOf(this);
        net.Reset();
    }
    void Start(const AdNetworkSettings& s) {
        net.Reset(s);
        net.Initialize("key", {"rewarded-unit"}, {"banner-unit"}, {"inter-unit"}, false);
    }
    /// Advances in frames of 1/60 s.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) net.Advance(1.0 / 60.0);
    }

    AdNetwork& net = AdNetwork::Instance();
    AdNetworkSettings settings;
    std::vector<int> results;
    std::vector<std::string> loaded;
    int closes = 0;
    int inits = 0;
};

TEST_F(AdNetworkTest, InitialisesAfterItsLatencyThenLoadsARewardedVideo) {
    Start(settings);
    EXPECT_EQ(inits, 0) << "nothing is raised outside Advance";
    Run(0.49);
    EXPECT_FALSE(net.initialized());
    Run(0.02);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
    Run(1.0);
    EXPECT_TRUE(net.IsRewardedVideoAvailable());
    EXPECT_EQ(loaded, (std::vector<std::string>{"inter-unit", "rewarded-unit"}));
}

TEST_F(AdNetworkTest, RewardedVideoEndsByItsDrawnOutcome) {
    struct Case {
        float skip, fail;
        double endsAfter;
        Outcome outcome;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 15.0, Outcome::Finished},
        {1.0f, 0.0f, 7.5, Outcome::Skipped},
        {0.0f, 1.0f, 0.0, Outcome::Failed},
    };
    for (const Case& c : cases) {
        AdNetworkSettings s;
        s.rewardedSkipShare = c.skip;
        s.rewardedFailShare = c.fail;
        Start(s);
        results.clear();
        Run(1.6);
        ASSERT_TRUE(net.IsRewardedVideoAvailable());
        net.ShowRewardedVideo();
        EXPECT_EQ(net.rewardedShown(), 1);
        EXPECT_FALSE(net.IsRewardedVideoAvailable()) << "one video, one show";
        if (c.endsAfter > 0) {
            EXPECT_EQ(net.showing(), AdNetwork::Showing::Rewarded);
            Run(c.endsAfter - 0.1);
            EXPECT_TRUE(results.empty()) << c.endsAfter;
        }
        Run(0.2);
        ASSERT_EQ(results.size(), 1u) << c.endsAfter;
        EXPECT_EQ(results[0], static_cast<int>(c.outcome));
        EXPECT_EQ(net.showing(), AdNetwork::Showing::Nothing);
        Run(1.1);
        EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "the next video loads after a show";
    }
}

TEST_F(AdNetworkTest, ClosingARewardedVideoEarlyIsASkip) {
    Start(settings);
    Run(1.6);
    net.ShowRewardedVideo();
    Run(3.0);
    net.Close();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], static_cast<int>(Outcome::Skipped));
    EXPECT_EQ(net.rewardedFinished(), 0);
}

TEST_F(AdNetworkTest, NoFillMeansNoVideoAndShowingWithoutOneFails) {
    AdNetworkSettings s;
    s.rewardedFillRate = 0.0f;
    Start(s);
    Run(20.0);
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
    net.ShowRewardedVideo();
    EXPECT_TRUE(results.empty());
    net.Advance(0.0);
    EXPECT_EQ(results, std::vector<int>{static_cast<int>(Outcome::Failed)});
    net.SetFillRate(AdNetwork::Format::Rewarded, 1.0f);
    Run(5.1);
    EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "the slot retries on its own";
}

TEST_F(AdNetworkTest, InterstitialPreloadsShowsForItsLengthAndCloses) {
    AdNetworkSettings s;
    s.interstitialFillRate = 0.0f;
    Start(s);
    Run(2.0);
    EXPECT_FALSE(net.IsInterstitialReady()) << "unfilled";
    net.SetFillRate(AdNetwork::Format::Interstitial, 1.0f);
    net.LoadInterstitial();  // already retrying on its own: no second load
    Run(5.0);
    ASSERT_TRUE(net.IsInterstitialReady());
    net.ShowInterstitial();
    EXPECT_EQ(net.showing(), AdNetwork::Showing::Interstitial);
    EXPECT_NEAR(net.showingRemaining(), 5.0, 1e-9);
    Run(4.9);
    EXPECT_EQ(closes, 0);
    Run(0.2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(net.IsInterstitialReady()) << "shown once, then gone";
    Run(1.1);
    EXPECT_TRUE(net.IsInterstitialReady()) << "the next one loads after a close";
    EXPECT_TRUE(results.empty());
}

TEST_F(AdNetworkTest, BannerIsVisibleOnlyWhenLoadedAndShown) {
    Start(settings);
    net.LoadBanner();  // before initialisation: ignored
    Run(0.6);
    net.ShowBanner();
    Run(2.0);
    EXPECT_FALSE(net.bannerVisible());
    net.LoadBanner();
    Run(1.1);
    EXPECT_TRUE(net.bannerVisible());
    net.HideBanner();
    EXPECT_FALSE(net.bannerVisible());
}

// A second load of a loaded banner reports it again (a reloaded scene's manager waits for
// that report), without taking the banner off the screen meanwhile.
TEST_F(AdNetworkTest, ALoadedBannerAskedForAgainIsReportedAgain) {
    Start(settings);
    Run(0.6);
    net.LoadBanner();
    net.ShowBanner();
    Run(1.1);
    ASSERT_EQ(std::count(loaded.begin(), loaded.end(), "banner-unit"), 1);
    net.LoadBanner();
    Run(0.5);
    EXPECT_TRUE(net.bannerVisible());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "banner-unit"), 1);
    Run(0.6);
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "banner-unit"), 2);
    Run(3.0);
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "banner-unit"), 2) << "once per request";
}

TEST_F(AdNetworkTest, TheSameSeedGivesTheSameOutcomes) {
    auto run = [this] {
        AdNetworkSettings s;
        s.rewardedSkipShare = 0.4f;
        s.rewardedFailShare = 0.2f;
        s.rewardedFillRate = 0.7f;
        Random::Seed(42);
        Start(s);
        results.clear();
        for (int i = 0; i < 40; ++i) {
            Run(2.0);
            if (net.IsRewardedVideoAvailable()) net.ShowRewardedVideo();
            Run(16.0);
        }
        return results;
    };
    const std::vector<int> first = run();
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(), first);
}

TEST(AdNetworkSettingsTest, RefusesBadDocumentsByField) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"{", "not valid JSON"},
        {R"({"rewardedFillRate": 1, "rewardedFillRate": 0})", "ads.json: rewardedFillRate: duplicate key"},
        {R"({"fillRate": 1})", "unknown field \"fillRate\""},
        {R"({"rewardedFillRate": "1"})", "\"rewardedFillRate\" must be a number"},
        {R"({"rewardedFillRate": 1.5})", "between 0 and 1"},
        {R"({"rewardedLength": 0})", "\"rewardedLength\" must be seconds above 0"},
        {R"({"loadLatency": -1})", "\"loadLatency\" must be seconds from 0"},
        {R"({"interstitialLength": 1e9})", "up to 3600"},
        {R"({"rewardedSkipShare": 0.6, "rewardedFailShare": 0.6})", "together exceed 1"},
    };
    for (const Case& c : cases) {
        Result<AdNetworkSettings> r = AdNetworkSettings::FromJson(c.json, "ads.json");
        ASSERT_FALSE(r) << c.json;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
        EXPECT_EQ(r.error().rfind("ads.json", 0), 0u) << r.error();
    }
    Result<AdNetworkSettings> ok =
        AdNetworkSettings::FromJson(R"({"rewardedLength": 3, "bannerFillRate": 0})", "x");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.value().rewardedLength, 3.0);
    EXPECT_EQ(ok.value().bannerFillRate, 0.0f);
}

}  // namespace
}  // namespace Engine
