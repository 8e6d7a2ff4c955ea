/*
 * Runs the splash start-up and forwards gameplay reports to the publisher SDK. Awake keeps the
 * object across scene loads and activates the social SDK, while Start launches a routine that
 * waits for the publisher SDK, runs the purchase setup hook, sits out the rest of the minimum
 * splash time and then asks the GameManager for the level. The static report calls share no state
 * with that routine, and named events pick up the current level from PlayerPrefKeys on their way
 * out.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/Time.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameManager.h"

namespace Zember::Ostrin::Analytics {
namespace {

Engine::AnalyticsParams ScoreParams(std::optional<int> score) {
    Engine::AnalyticsParams params;
    // Presence is tested, not the value, so a score of 0 is still sent.
    if (score) params.Set("score", *score);
    return params;
}

}  // namespace

void AnalyticsManager::Awake() {
    Engine::World::Current().DontDestroyOnLoad(gameObject());
    if (Engine::SocialSdk::IsInitialized()) {
        Engine::SocialSdk::ActivateApp();
        return;
    }
    // The callback captures nothing, so it does not depend on this component still existing when
    // it runs.
    Engine::SocialSdk::Init([] {
        if (Engine::SocialSdk::IsInitialized())
            Engine::SocialSdk::ActivateApp();
        else
            Engine::Log::Warning("Failed to initialize the social SDK");
    });
}

void AnalyticsManager::Start() {
    startUp_ = StartRoutine(SplashStartUp());
}

Engine::Routine AnalyticsManager::SplashStartUp() {
    float minimumTime = kMinimumSplashSeconds;
    float timeout = kSdkTimeoutSeconds;
    // The minimum time runs down while waiting for the SDK too: a slow SDK does not add
    // the two seconds on top.
    while (!Engine::PublisherSdk::IsReady()) {
        // If the SDK is ready after 1.5 s, about 0.5 s is left for the second loop; after 3 s the
        // value is near -1 and that loop is skipped.
        minimumTime -= Engine::Time::deltaTime();
        timeout -= Engine::Time::deltaTime();
        // A timeout only ends the wait: the purchase setup and the level load below still run,
        // with the SDK not ready.
        if (timeout <= 0.0f) break;
        co_await Engine::NextFrame{};
    }
    // Calling an empty std::function would throw, hence the test.
    if (InAppPurchaseSetup) InAppPurchaseSetup();
    while (minimumTime > 0.0f) {
        minimumTime -= Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    if (auto* gm = SceneManagement::GameManager::Instance())
        gm->LoadCurrentLevelScene(false);
    else
        Engine::Log::Error("GameManager missing !", this);
}

void AnalyticsManager::LogLevelStartEvent(int level) {
    Engine::PublisherSdk::LevelStarted(level);
}

void AnalyticsManager::LogLevelCompleteEvent(int level, std::optional<int> score) {
    Engine::PublisherSdk::LevelCompleted(level, ScoreParams(score));
}

void AnalyticsManager::LogLevelFailEvent(int level, std::optional<int> score) {
    Engine::PublisherSdk::LevelFailed(level, ScoreParams(score));
}

void AnalyticsManager::LogEvent(const std::string& eventID) {
    Engine::PublisherSdk::LogEvent(eventID, PlayerPrefKeys::CurrentLevel());
}

void AnalyticsManager::LogRwWatchedEvent(const std::string& rwName) {
    LogEvent("rw_watched_" + rwName);
}

void AnalyticsManager::LogRwFailedEvent(const std::string& rwName) {
    LogEvent("rw_failed_" + rwName);
}

void AnalyticsManager::LogFTUEFirstSequenceCompleted() {
    LogEvent("ftue_first_sequence_completed");
}
void AnalyticsManager::LogWholeFTUECompleted() {
    LogEvent("whole_ftue_completed");
}
void AnalyticsManager::LogHotelNameClicked() {
    LogEvent("hotel_name_clicked");
}
void AnalyticsManager::LogHotelNameTaken() {
    LogEvent("hotel_name_taken");
}

const char* AnalyticsManager::ToString(IapItemStatus status) {
    switch (status) {
        case IapItemStatus::iap_item_tapped:
            return "iap_item_tapped";
        case IapItemStatus::iap_payment_failed:
            return "iap_payment_failed";
        case IapItemStatus::iap_item_purchased:
            return "iap_item_purchased";
    }
    // Reached only by a value cast from outside the enumerators.
    return "iap_item_tapped";
}

void AnalyticsManager::LogIAPEvents(IapItemStatus status, const Engine::AnalyticsParams& params) {
    Engine::PublisherSdk::LogEvent(ToString(status), PlayerPrefKeys::CurrentLevel(), params);
}

void AnalyticsManager::LogPromptNoAds(const std::string& promptId, bool isCollect) {
    // For example, "shop" with false gives "prompt_shop_nothanks".
    LogEvent("prompt_" + promptId + "_" + (isCollect ? "collected" : "nothanks"));
}

}  // namespace Zember::Ostrin::Analytics
