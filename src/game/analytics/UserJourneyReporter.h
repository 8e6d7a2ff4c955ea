#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "framework/core/Singleton.h"

namespace Halcyra::Analytics {

/// Journey reporter: cuts play time into numbered journeys of fixed length and reports
/// them. The process-wide values live here; the remote configuration overrides the
/// three lengths.
///
/// The component runs one journey timer at a time over real seconds (the simulated real
/// clock in headless runs); from journey 2 on, a timer's end asks the ad manager for an
/// interstitial, whose close starts the next journey.
class UserJourneyReporter : public Zember::Ostrin::Singleton<UserJourneyReporter> {
public:
    static constexpr int kBuiltInRateUsTimerDuration = 60;
    static constexpr int kBuiltInFirstInterTimerDuration = 60;
    static constexpr int kBuiltInRegularInterTimerDuration = 120;

    static inline int JourneyLevel = 1;  ///< Number of the current journey. [>= 1]
    /// Length of journey 1, after which the rate-us prompt may come (s). [> 0]
    static inline int RateUsTimerDuration = kBuiltInRateUsTimerDuration;
    /// Length of journey 2, which ends in the first interstitial (s). [> 0]
    static inline int FirstInterTimerDuration = kBuiltInFirstInterTimerDuration;
    /// Length of journeys 3 and later, each ending in an interstitial (s). [> 0]
    static inline int RegularInterTimerDuration = kBuiltInRegularInterTimerDuration;
    /// When the running journey's duration measurement began (ms since 1970-01-01 UTC).
    static inline double journeyStartTime = 0.0;
    static constexpr double timeMultiplier = 0.001;  ///< Milliseconds to seconds.

    /// Puts the built-in values back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        JourneyLevel = 1;
        RateUsTimerDuration = kBuiltInRateUsTimerDuration;
        FirstInterTimerDuration = kBuiltInFirstInterTimerDuration;
        RegularInterTimerDuration = kBuiltInRegularInterTimerDuration;
        journeyStartTime = 0.0;
    }

    /// The journey's latest report as stored: "Journey_" + number + "_Started"/"_Completed".
    static std::string LatestReport();

    float elapsedTime = 0.0f;   ///< Whole seconds counted by the running timer (s). [>= 0]
    bool isCorRunning = false;  ///< A journey timer is counting.

    /// Resumes or starts the journeys from the stored report.
    void Awake() override;

    /// Starts the current journey: its event when `sendLog` (and the duration measure
    /// restarts), the report "…_Started", and its timer from zero.
    void LogUserJourneyStartEvent(bool sendLog);
    /// Reports the current journey's end with its duration, stores "…_Completed", and
    /// moves to the next journey number.
    void LogUserJourneyCompleteEvent();
    /// Starts the current journey's timer with `ratio` of its length already counted; no
    /// event, the report unchanged. [0, 1]
    void SkipJourney(float ratio);
    /// Counts the current journey from zero again.
    void ResetTimer();
    /// Restarts the current journey's timer, keeping what it counted.
    void Continue();
    /// Seconds since the duration measure began; restarts the measure.
    static double GetUserJourneyDuration();
    /// Length of the current journey's timer (s).
    static int CurrentJourneyLength();
    /// The journey number as the events carry it: at least three digits.
    static std::string JourneyId(int journey);

private:
    Engine::Routine JourneyTimer();
    void StartTimer();
    static void StoreReport(const char* state);
};

}  // namespace Halcyra::Analytics
