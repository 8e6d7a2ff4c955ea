#pragma once

namespace Halcyra::Analytics {

/// Journey reporter: cuts play time into numbered journeys of fixed length and reports
/// them. The process-wide values live here; the remote configuration overrides the
/// three lengths.
class UserJourneyReporter {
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
};

}  // namespace Halcyra::Analytics
