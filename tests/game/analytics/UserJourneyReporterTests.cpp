/*
 * Runs the user journeys on simulated time and checks their start and completion events, the saved
 * report and the interstitials between them. A journey counts seconds up to its length and
 * completes, and the next one follows, in some cases after an interstitial. The saved report is
 * what a later run picks up, so tests that begin at a later journey write that string to the prefs
 * before they call Open(). The lengths of the first two journeys are static settings, which tests
 * change before or during a journey.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/analytics/UserJourneyReporter.h"
#include "game/monetization/AdFixture.h"

namespace Halcyra::Analytics {
namespace {

using Engine::AnalyticsEvent;
using Monetization::AdFixture;

class JourneyTest : public AdFixture {
protected:
    /// The journey events sent so far, as "started 001" / "completed 001 60".
    static std::vector<std::string> Journeys() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : Engine::PublisherSdk::Events()) {
            // The SDK keeps one list for all events, so those that are not about journeys are
            // passed over.
            if (e.name != "journey_started" && e.name != "journey_completed") continue;
            std::string line = e.name == "journey_started" ? "started " : "completed ";
            // Both journey events must carry a text id, as the result of Find is used without a
            // check.
            line += std::get<std::string>(*e.params.Find("id"));
            // A start carries no duration, which gives "started 001" against "completed 001 60".
            if (const auto* d = e.params.Find("journey_duration"))
                line += " " + std::to_string(static_cast<int>(std::get<double>(*d)));
            out.push_back(line);
        }
        return out;
    }
    static std::string Report() { return UserJourneyReporter::LatestReport(); }
    UserJourneyReporter* Reporter() { return UserJourneyReporter::Instance(); }
};

TEST_F(JourneyTest, TheFirstRunStartsJourneyOneAndRateUsLeadsToJourneyTwo) {
    Open();
    EXPECT_EQ(Journeys(), std::vector<std::string>{"started 001"});
    EXPECT_EQ(Report(), "Journey_1_Started");
    // Journey 1 lasts 60 s: at 59.9 s it is still open, at 60.1 s it is completed. Journey 2 does
    // not start in the same moment but within the next 2 s.
    world.RunFor(59.9);
    EXPECT_EQ(Journeys().size(), 1u);
    world.RunFor(0.2);
    EXPECT_EQ(Journeys(), (std::vector<std::string>{"started 001", "completed 001 60"}));
    EXPECT_EQ(Report(), "Journey_1_Completed");
    world.RunFor(2.0);
    EXPECT_EQ(Journeys().back(), "started 002");
    EXPECT_EQ(Report(), "Journey_2_Started");
}

// rateUs is the length of journey 1 and firstInter that of journey 2, in seconds. The interstitial
// comes about 2 s after their sum: 60 + 60 gives 122, 120 + 60 gives 182.
struct Lengths {
    int rateUs, firstInter;
    double firstInterstitialAt;
};
class FirstInterstitialTest : public JourneyTest, public ::testing::WithParamInterface<Lengths> {};

TEST_P(FirstInterstitialTest, ComesAtTheEndOfJourneyTwo) {
    const Lengths c = GetParam();
    UserJourneyReporter::RateUsTimerDuration = c.rateUs;
    UserJourneyReporter::FirstInterTimerDuration = c.firstInter;
    Open();
    // The checks lie half a second on either side of the expected time, so for 122 at 121.5 s and
    // 122.5 s.
    world.RunFor(c.firstInterstitialAt - 0.5);
    EXPECT_EQ(net.interstitialsShown(), 0);
    world.RunFor(1.0);
    EXPECT_EQ(net.interstitialsShown(), 1);
    EXPECT_TRUE(Joystick()->joystickClosed) << "locked while it starts";
    world.RunFor(3.0);
    EXPECT_FALSE(Joystick()->joystickClosed);
    world.RunFor(2.0);
    EXPECT_EQ(Journeys().back(), "started 003") << "the close starts the next journey";
}

// Built-in lengths, then the remote defaults.
INSTANTIATE_TEST_SUITE_P(BuiltInAndRemote, FirstInterstitialTest,
                         ::testing::Values(Lengths{60, 60, 122.0}, Lengths{120, 60, 182.0}));

struct LengthChange {
    int newLength;
    double endsAt;  // seconds after the start of journey 1
};
class JourneyLengthChangeTest : public JourneyTest, public ::testing::WithParamInterface<LengthChange> {};

// A remote length that arrives while journey 1 counts applies to that journey: a longer one
// carries it on, a shorter one ends it at the new length or, already past it, at the next second.
TEST_P(JourneyLengthChangeTest, ReachesTheJourneyAlreadyCounting) {
    const LengthChange c = GetParam();
    Open();
    // The change comes at 20.5 s, between two whole seconds. With a new length of 15 the journey
    // is already past its end, and second 21 completes it.
    world.RunFor(20.5);
    UserJourneyReporter::RateUsTimerDuration = c.newLength;
    // Stops 0.3 s before the expected end, and the next run goes 0.3 s past it. For 90 that is
    // 89.7 s and 90.3 s.
    world.RunFor(c.endsAt - 20.5 - 0.3);
    EXPECT_EQ(Journeys().size(), 1u) << "still counting just before " << c.endsAt << " s";
    world.RunFor(0.6);
    // The start and the completion of journey 1, and not yet the start of journey 2.
    ASSERT_EQ(Journeys().size(), 2u);
    EXPECT_EQ(Report(), "Journey_1_Completed");
}

INSTANTIATE_TEST_SUITE_P(LongerShorterPassed, JourneyLengthChangeTest,
                         ::testing::Values(LengthChange{90, 90.0}, LengthChange{30, 30.0},
                                           LengthChange{15, 21.0}));

TEST_F(JourneyTest, ARestartResumesAnInterruptedJourneyWithoutANewStart) {
    // Written before Open() so that the reporter finds it when it starts up. The ending Started
    // marks a journey that was cut short.
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_5_Started");
    Open();
    EXPECT_EQ(UserJourneyReporter::JourneyLevel, 5);
    EXPECT_TRUE(Journeys().empty());
    // The count begins at zero again, so a full 120 s pass before the completion.
    world.RunFor(120.5);
    EXPECT_EQ(Journeys(), std::vector<std::string>{"completed 005 120"});
}

TEST_F(JourneyTest, ARestartAfterACompletedJourneyStartsTheNext) {
    // With the ending Completed the number goes up by one, a start event is sent and the report is
    // saved anew.
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_5_Completed");
    Open();
    EXPECT_EQ(Journeys(), std::vector<std::string>{"started 006"});
    EXPECT_EQ(Report(), "Journey_6_Started");
}

TEST_F(JourneyTest, AnUnreadableReportCountsAsJourneyOne) {
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_x_Started");
    Open();
    EXPECT_EQ(UserJourneyReporter::JourneyLevel, 1);
}

TEST_F(JourneyTest, ARewardedVideoRestartsTheCountFromItsEnd) {
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_3_Completed");
    Open();  // journey 4, 120 s
    // These 50 s must be lost. Without the restart, journey 4 would be over after at most 70 s of
    // the long wait below.
    world.RunFor(50.0);
    bool exists = false;
    ads->ShowRewarded("HireHelper", exists);
    ASSERT_TRUE(exists);
    world.RunFor(net.settings().rewardedLength + 0.05);  // the video ends: count from zero
    world.RunFor(119.5);
    EXPECT_EQ(Journeys().size(), 1u);
    world.RunFor(1.0);
    // rfind at position 0 tests for a prefix, so the reported duration is left open here.
    EXPECT_EQ(Journeys().back().rfind("completed 004", 0), 0u);
}

TEST_F(JourneyTest, NoInterstitialReadySkipsAQuarterAhead) {
    Engine::AdNetworkSettings noInter;
    // A fill rate of zero leaves no interstitial to show when journey 3 ends.
    noInter.interstitialFillRate = 0.0f;
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_2_Completed");
    Open(noInter);  // journey 3
    world.RunFor(120.5);
    ASSERT_EQ(Journeys().back(), "completed 003 120");
    EXPECT_EQ(UserJourneyReporter::JourneyLevel, 4);
    // Journey 4 begins at 90 of its 120 s, so 30 s are left.
    EXPECT_FLOAT_EQ(Reporter()->elapsedTime, 90.0f);
    world.RunFor(29.0);
    // The skip sends no start event for journey 4: the newest entry is still the completion of
    // journey 3.
    EXPECT_EQ(Journeys().back(), "completed 003 120");
    world.RunFor(1.0);
    EXPECT_EQ(Journeys().back().rfind("completed 004", 0), 0u) << "30 s after the skip";
    EXPECT_EQ(net.interstitialsShown(), 0);
}

TEST_F(JourneyTest, WithAdsOffJourneysFollowEachOtherWithoutInterstitials) {
    Monetization::RwManager::SetAdsEnable(false);
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_2_Completed");
    Open();
    world.RunFor(120.5);
    EXPECT_EQ(Journeys(), (std::vector<std::string>{"started 003", "completed 003 120", "started 004"}));
    EXPECT_EQ(net.interstitialsShown(), 0);
}

// The debug panel's "Ads Toggle" turns interstitials off as well; the journeys go on.
TEST_F(JourneyTest, WithDebugAdsOffJourneysGoOnToo) {
    Monetization::RwManager::SetDebugAdsEnable(false);
    Engine::PlayerPrefs::SetString("User_Journey-Latest_Report", "Journey_2_Completed");
    Open();
    // Two full lengths of 120 s and half a second. Journey 4 counts all of its 120 s, so turning
    // ads off does not give the head start of 90 s that a missing interstitial gives.
    world.RunFor(240.5);
    EXPECT_EQ(Journeys(), (std::vector<std::string>{"started 003", "completed 003 120", "started 004",
                                                    "completed 004 120", "started 005"}));
    EXPECT_EQ(net.interstitialsShown(), 0);
}

TEST(JourneyIdTest, HasAtLeastThreeDigits) {
    EXPECT_EQ(UserJourneyReporter::JourneyId(1), "001");
    // Zeros fill the number up to three digits, and a longer one is kept whole.
    EXPECT_EQ(UserJourneyReporter::JourneyId(42), "042");
    EXPECT_EQ(UserJourneyReporter::JourneyId(1234), "1234");
}

}  // namespace
}  // namespace Halcyra::Analytics
