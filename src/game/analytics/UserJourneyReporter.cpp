/*
 * Runs the chain of numbered journeys and keeps its place across restarts. Awake reads the stored
 * report and either resumes a journey or opens one; a timer routine then counts seconds, logs the
 * completion, and starts the next journey or leaves that to the advert path. JourneyLevel is
 * shared by the events, the stored report and the timer length, so the moment it is raised
 * matters. isCorRunning keeps a second routine from counting alongside the first.
 */
#include "game/analytics/UserJourneyReporter.h"

#include <charconv>
#include <cstdio>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/UnixClock.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::Analytics {

namespace {
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

/// The number between the report's first and second "_"; 1 when unreadable or below 1.
int JourneyNumberOf(const std::string& report) {
    const std::size_t first = report.find('_');
    if (first == std::string::npos) return 1;
    const std::size_t second = report.find('_', first + 1);
    const char* begin = report.data() + first + 1;
    const char* end = report.data() + (second == std::string::npos ? report.size() : second);
    int value = 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // In "Journey_12_Started" the separators are at 7 and 10, so "12" is parsed. Requiring the
    // parse to stop exactly at the end rejects text such as "12a", which would otherwise pass as
    // 12.
    if (ec != std::errc{} || ptr != end || value < 1) return 1;
    return value;
}
}  // namespace

std::string UserJourneyReporter::LatestReport() {
    return Engine::PlayerPrefs::GetString(Keys::UserJourneyLatestReport, "");
}

void UserJourneyReporter::StoreReport(const char* state) {
    Engine::PlayerPrefs::SetString(Keys::UserJourneyLatestReport,
                                   "Journey_" + std::to_string(JourneyLevel) + "_" + state);
}

std::string UserJourneyReporter::JourneyId(int journey) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", journey);
    return text;
}

int UserJourneyReporter::CurrentJourneyLength() {
    if (JourneyLevel <= 1) return RateUsTimerDuration;
    if (JourneyLevel == 2) return FirstInterTimerDuration;
    return RegularInterTimerDuration;
}

void UserJourneyReporter::Awake() {
    const std::string report = LatestReport();
    if (report.empty()) {
        LogUserJourneyStartEvent(true);
        return;
    }
    JourneyLevel = JourneyNumberOf(report);
    if (report.find("_Started") != std::string::npos) {
        // Interrupted: the seconds counted before the restart are not kept.
        journeyStartTime = Engine::UnixClock::NowMilliseconds();
        elapsedTime = 0.0f;
        StartTimer();
        return;
    }
    // Any report without "_Started" counts as finished: "Journey_4_Completed" opens journey 5, and
    // an unreadable number, taken as 1, opens journey 2.
    ++JourneyLevel;
    LogUserJourneyStartEvent(true);
}

void UserJourneyReporter::LogUserJourneyStartEvent(bool sendLog) {
    StopAllRoutines();
    // JourneyTimer returns at once while this flag is set, so it must be cleared before the new
    // timer starts.
    isCorRunning = false;
    if (sendLog) {
        ParametricAnalyticsManager::LogJourneyStarted(JourneyId(JourneyLevel));
        journeyStartTime = Engine::UnixClock::NowMilliseconds();
    }
    StoreReport("Started");
    elapsedTime = 0.0f;
    StartTimer();
}

void UserJourneyReporter::LogUserJourneyCompleteEvent() {
    ParametricAnalyticsManager::LogJourneyCompleted(JourneyId(JourneyLevel), GetUserJourneyDuration());
    // Stored before the increment, so the report names the journey that ended: after journey 3 it
    // reads "Journey_3_Completed" and the level becomes 4.
    StoreReport("Completed");
    ++JourneyLevel;
}

double UserJourneyReporter::GetUserJourneyDuration() {
    const double now = Engine::UnixClock::NowMilliseconds();
    const double seconds = (now - journeyStartTime) * timeMultiplier;
    // Moving the mark makes a second call measure only from the first. A mark at 1000 ms and a
    // clock at 61500 ms give 60.5 s.
    journeyStartTime = now;
    return seconds;
}

void UserJourneyReporter::SkipJourney(float ratio) {
    // A ratio of 0.5 on a 120 s journey leaves 60 s to count. If a timer is already counting, the
    // routine started next ends at once and the running one goes on from this value.
    elapsedTime = static_cast<float>(CurrentJourneyLength()) * ratio;
    StartTimer();
}

void UserJourneyReporter::ResetTimer() {
    elapsedTime = 0.0f;
    Continue();
}

void UserJourneyReporter::Continue() {
    StopAllRoutines();
    isCorRunning = false;
    StartTimer();
}

void UserJourneyReporter::StartTimer() {
    StartRoutine(JourneyTimer());
}

Engine::Routine UserJourneyReporter::JourneyTimer() {
    if (isCorRunning) co_return;
    isCorRunning = true;
    // Taken now because the completion below raises JourneyLevel, and journey 1 would then read as
    // 2.
    const bool rateUs = JourneyLevel <= 1;
    // The length is read on every pass: a remote change reaches the journey already counting.
    while (elapsedTime < static_cast<float>(CurrentJourneyLength())) {
        co_await Engine::WaitForSecondsRealtime{1.0};
        if (!isCorRunning) co_return;
        elapsedTime += 1.0f;
    }
    isCorRunning = false;
    LogUserJourneyCompleteEvent();
    elapsedTime = 0.0f;
    if (rateUs) {
        co_await Engine::WaitForSecondsRealtime{2.0};
        LogUserJourneyStartEvent(true);
        co_return;
    }
    // From journey 2 on, an advert is requested if the manager exists. With both advert switches
    // on, this routine then ends without opening the next journey itself.
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) ads->ShowInterstitial();
    co_await Engine::NextFrame{};
    // With debug adverts off no interstitial is shown either, and nothing would ever close
    // one: the journeys would stop for good.
    using Monetization::RwManager;
    if (!RwManager::IsAdsEnable() || !RwManager::IsDebugAdsEnable()) LogUserJourneyStartEvent(true);
}

}  // namespace Halcyra::Analytics
