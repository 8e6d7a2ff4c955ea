#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// One vibration of a pattern.
struct HapticPatternEvent {
    double time = 0.0;       ///< Start after the pattern starts (s). [>= 0]
    double duration = 0.0;   ///< Length (s); 0 for a transient tap. [>= 0]
    float intensity = 1.0f;  ///< [0, 1]
    float sharpness = 0.5f;  ///< [0, 1]
    bool continuous = false;
};

/// A haptic pattern read from the Apple haptic pattern JSON layout: a "Pattern" array whose
/// "Event" entries carry "Time", "EventType" ("HapticTransient" or "HapticContinuous"), an
/// "EventDuration" for continuous ones and "EventParameters" with "HapticIntensity" and
/// "HapticSharpness". Other entries (parameter curves, audio events) are skipped.
class HapticPattern {
public:
    static Result<HapticPattern> Parse(std::string_view text);

    /// Sorted by start time.
    const std::vector<HapticPatternEvent>& events() const { return events_; }
    /// End of the last vibration (s).
    double length() const;

private:
    std::vector<HapticPatternEvent> events_;
};

}  // namespace Engine
