/*
 * Drives the ad manager against a simulated ad network in stepped world time and checks what its
 * listeners, the analytics and the screen get to see. A test sets fill rates or static switches
 * first if it needs them, calls Open, lets the world run so that the network can initialise and
 * load, and then asks for an ad. Results come back through the recorded outcomes, the event names
 * and the network's own state. The RunFor times depend on the network's delays, so changing a
 * delay can move a check to the wrong side of an event.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/monetization/AdFixture.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::Monetization {
namespace {

using RwCallback = RwManager::RwCallback;
using Outcome = Engine::AdNetwork::RewardedOutcome;

class RwManagerTest : public AdFixture {};

TEST_F(RwManagerTest, ARewardedVideoReportsItsTypeToEveryListenerAndIsSentOnce) {
    Open();
    world.RunFor(2.0);
    // Stops the test here if nothing has loaded: the manager would report a failure at once, and
    // the checks below would say nothing about a watched video.
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    // Two panels listen; each grants only its own type.
    int hrGrants = 0, managerGrants = 0;
    // The result is broadcast, so both conditions see the same call; the type string alone decides
    // which counter grows.
    ads->OnRewardedAdResultCallback.Add(this, [&](RwCallback r, const std::string& type) {
        if (r == RwCallback::Finished && type == "HireHelper") ++hrGrants;
        if (r == RwCallback::Finished && type == "IncreaseBookingPrice") ++managerGrants;
    });
    bool exists = false;
    ads->ShowRewarded("HireHelper", exists);
    EXPECT_TRUE(exists);
    EXPECT_TRUE(RwManager::isRwWatching);
    EXPECT_EQ(ads->lastTriggeredRewardType, "HireHelper");
    // The extra 0.1 s puts the end of the video inside this run instead of on its very last step.
    world.RunFor(net.settings().rewardedLength + 0.1);
    EXPECT_FALSE(RwManager::isRwWatching);
    EXPECT_EQ(hrGrants, 1);
    EXPECT_EQ(managerGrants, 0);
    // The remembered type is cleared along with the result, so it cannot be taken for the type of
    // a later video.
    EXPECT_TRUE(ads->lastTriggeredRewardType.empty());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"rw_watched_HireHelper"});
}

// Parameterised over the ways a video can end without a reward; both must reach the game as the
// same Failed result.
class RwUnfinishedTest : public AdFixture, public ::testing::WithParamInterface<Outcome> {};

TEST_P(RwUnfinishedTest, ReportsFailedWithItsType) {
    Open();
    world.RunFor(2.0);
    bool exists = false;
    ads->ShowRewarded("HotelNameRW", exists);
    world.RunFor(1.0);
    // Ends the running video with the chosen outcome instead of waiting for its normal finish,
    // which would report Finished.
    net.EndShowing(GetParam());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, RwCallback::Failed);
    EXPECT_EQ(outcomes[0].type, "HotelNameRW");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"rw_failed_HotelNameRW"});
}

INSTANTIATE_TEST_SUITE_P(SkippedAndFailed, RwUnfinishedTest,
                         ::testing::Values(Outcome::Skipped, Outcome::Failed));

TEST_F(RwManagerTest, NoVideoFailsAtOnceWithoutAnalytics) {
    Engine::AdNetworkSettings noFill;
    noFill.rewardedFillRate = 0.0f;
    Open(noFill);
    // Other tests here have a video after 2 s, so after 3 s its absence comes from the zero fill
    // rate and not from asking too early. `exists` starts as true so that only a real write can
    // make it false.
    world.RunFor(3.0);
    bool exists = true;
    ads->ShowRewarded("CollectAllMoney", exists);
    EXPECT_FALSE(exists);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, RwCallback::Failed);
    EXPECT_FALSE(RwManager::isRwWatching);
    EXPECT_TRUE(EventNames().empty());
}

// No video can load at a fill rate of zero, yet the request succeeds: `exists` turns true and
// Finished arrives inside the ShowRewarded call, with no world step in between.
TEST_F(RwManagerTest, WithDebugAdsOffEveryRequestIsGrantedAtOnce) {
    RwManager::SetDebugAdsEnable(false);
    Engine::AdNetworkSettings noFill;
    noFill.rewardedFillRate = 0.0f;
    Open(noFill);
    bool exists = false;
    ads->ShowRewarded("IncreasePlayerCapacity", exists);
    EXPECT_TRUE(exists);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, RwCallback::Finished);
    EXPECT_EQ(net.rewardedShown(), 0);
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(RwManagerTest, WithAdsOffVideosStillPlayButNoBannerOrInterstitialShows) {
    RwManager::SetAdsEnable(false);
    Open({}, /*withJourneys=*/false);
    world.RunFor(3.0);
    EXPECT_FALSE(net.bannerVisible());
    EXPECT_FALSE(ads->bannerCanvas);
    // Loaded on the network directly, so an interstitial that stays hidden cannot be put down to
    // the manager never having asked for one.
    net.LoadInterstitial();
    world.RunFor(1.5);
    ads->ShowInterstitial();
    EXPECT_EQ(net.interstitialsShown(), 0);
    bool exists = false;
    ads->ShowRewarded("HireHelper", exists);
    world.RunFor(net.settings().rewardedLength + 0.1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, RwCallback::Finished);
}

TEST_F(RwManagerTest, TheBannerShowsWithItsBackdropOnceLoaded) {
    Open({}, false);
    // Ready at once, one frame, initialised after 0.5 s, load asked 0.2 s later, filled 1 s later.
    world.RunFor(1.6);
    // The delays add up to 0.5 + 0.2 + 1 = 1.7 s: at 1.6 s the banner is still loading, at 1.8 s
    // it is up.
    EXPECT_FALSE(net.bannerVisible());
    world.RunFor(0.2);
    EXPECT_TRUE(net.bannerVisible());
    Engine::GameObject* canvas = ads->bannerCanvas.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "BannerCanvas");
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(canvas->GetComponent<Engine::Canvas>()->sortingOrder, 1004);
    Engine::GameObject* image = world.Find("RwManager/BannerCanvas/BannerImage");
    ASSERT_NE(image, nullptr);
    auto* rect = image->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta.x, 3000.0f);
    EXPECT_EQ(rect->sizeDelta.y, 250.0f);
    EXPECT_EQ(rect->pivot.y, 0.0f);
    // One call has to hide both halves, the network's banner and the game's own canvas behind it.
    ads->SetBannerActive(false);
    EXPECT_FALSE(net.bannerVisible());
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(RwManagerTest, AnUnfilledBannerRaisesNoBackdropWhenOtherFormatsLoad) {
    Engine::AdNetworkSettings noBanner;
    noBanner.bannerFillRate = 0.0f;
    Open(noBanner, false);
    world.RunFor(5.0);
    // A ready interstitial proves that loading ran, so the missing backdrop is due to the unfilled
    // banner and not to a network that never started.
    ASSERT_TRUE(net.IsInterstitialReady());
    EXPECT_FALSE(ads->isBannerLoaded);
    EXPECT_FALSE(ads->bannerCanvas);
}

TEST_F(RwManagerTest, AnInterstitialLocksTheJoystickForThreeSecondsAndItsCloseStartsAJourney) {
    Open({}, false);
    world.RunFor(2.1);  // initialised and preloaded
    ads->ShowInterstitial();
    EXPECT_EQ(net.showing(), Engine::AdNetwork::Showing::Interstitial);
    // Not the flag the rewarded tests read: that one is isRwWatching, and the two names differ in
    // a single capital.
    EXPECT_TRUE(RwManager::isRWWatching);
    EXPECT_TRUE(Joystick()->joystickClosed);
    // The lock is checked on both sides of its end, at 2.9 s and 3.1 s, while the ad itself is
    // still showing; the two end independently.
    world.RunFor(2.9);
    EXPECT_TRUE(Joystick()->joystickClosed);
    world.RunFor(0.2);
    EXPECT_FALSE(Joystick()->joystickClosed) << "open again after 3 s";
    world.RunFor(2.0);
    EXPECT_FALSE(RwManager::isRWWatching) << "closed after its 5 s";
}

// Continue and Retry load the level scene again: the new manager and reporter take over the
// network where it is, with one subscription each, the banner's backdrop back, and the
// journey going on under its stored number without a new start.
TEST_F(RwManagerTest, AReloadedSceneListensOnceAndRaisesTheBannerAgain) {
    Open();
    world.RunFor(3.0);
    ASSERT_TRUE(net.bannerVisible());
    // By id: the freed manager's address may well be reused by the new one.
    const int firstId = ads->GetInstanceID();
    const std::size_t journeyEvents = Engine::PublisherSdk::Events().size();
    // With two reloads, a subscription left behind by each old manager would add up to three and
    // show in the listener count at the end.
    for (int reload = 0; reload < 2; ++reload) {
        world.LoadScene("Ads");
        world.RunFor(2.0);
    }
    RwManager* again = RwManager::Instance();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetInstanceID(), firstId);
    EXPECT_TRUE(again->isBannerLoaded);
    Engine::GameObject* canvas = again->bannerCanvas.get();
    ASSERT_NE(canvas, nullptr) << "the backdrop is raised again";
    EXPECT_TRUE(canvas->activeInHierarchy());
    EXPECT_EQ(Engine::PublisherSdk::Events().size(), journeyEvents) << "no new journey start";
    EXPECT_EQ(Analytics::UserJourneyReporter::JourneyLevel, 1);

    int grants = 0;
    again->OnRewardedAdResultCallback.Add(this, [&](RwCallback r, const std::string& type) {
        if (r == RwCallback::Finished && type == "HireHelper") ++grants;
    });
    bool exists = false;
    again->ShowRewarded("HireHelper", exists);
    ASSERT_TRUE(exists);
    world.RunFor(net.settings().rewardedLength + 0.1);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"rw_watched_HireHelper"}) << "one manager listens";
    EXPECT_EQ(net.RewardedResult.ListenerCount(), 1u);
}

}  // namespace
}  // namespace Halcyra::Monetization
