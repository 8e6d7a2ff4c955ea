#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/core/Singleton.h"

namespace Zember::Ostrin::Analytics {

/// The framework's analytics front and the owner of the splash start-up routine. Lives in
/// the splash scene and survives every scene load. The report operations are static: they
/// only forward to the publisher's SDK and so work from any scene, with or without the
/// component.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr float kMinimumSplashSeconds = 2.0f;  ///< Game time the splash lasts at least.
    static constexpr float kSdkTimeoutSeconds = 999.0f;   ///< Longest wait for the SDK (game time).

    /// Sets up the in-app purchase service between the SDK wait and the minimum time; the
    /// purchasing module installs it. Empty: the step does nothing.
    static inline std::function<void()> InAppPurchaseSetup;

    void Awake() override;
    /// Starts the splash start-up routine (once: a component starts once).
    void Start() override;

    /// Level started, with the level number ("ReachedLevel" from the level counter).
    static void LogLevelStartEvent(int level);
    /// Level completed; "score" (integer) is sent only when a score is given.
    static void LogLevelCompleteEvent(int level, std::optional<int> score = std::nullopt);
    /// Level failed; "score" only when given.
    static void LogLevelFailEvent(int level, std::optional<int> score = std::nullopt);

    /// A named event without parameters, sent with "CurrentLevel".
    static void LogEvent(const std::string& eventID);
    static void LogRwWatchedEvent(const std::string& rwName);  ///< "rw_watched_" + the reward type.
    static void LogRwFailedEvent(const std::string& rwName);   ///< "rw_failed_" + the reward type.
    static void LogFTUEFirstSequenceCompleted();               ///< "ftue_first_sequence_completed"
    static void LogWholeFTUECompleted();                       ///< "whole_ftue_completed"
    static void LogHotelNameClicked();                         ///< "hotel_name_clicked"
    static void LogHotelNameTaken();                           ///< "hotel_name_taken"

    /// The purchase events, sent under the member's name.
    enum class IapItemStatus { iap_item_tapped = 0, iap_payment_failed = 1, iap_item_purchased = 2 };
    static const char* ToString(IapItemStatus status);
    static void LogIAPEvents(IapItemStatus status, const Engine::AnalyticsParams& params);
    /// "prompt_" + promptId + "_" + "collected" or "nothanks", without parameters.
    static void LogPromptNoAds(const std::string& promptId, bool isCollect);

    /// True while the start-up routine has not yet asked for the level scene.
    bool IsStartingUp() const { return startUp_.IsRunning(); }

private:
    Engine::Routine SplashStartUp();
    Engine::RoutineHandle startUp_;
};

}  // namespace Zember::Ostrin::Analytics
