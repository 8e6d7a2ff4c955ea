/*
 * Logs haptic requests in call order and counts those that start a vibration.
 */
#include "engine/haptics/RecordingHapticDevice.h"

#include <algorithm>

#include "engine/haptics/HapticPattern.h"

namespace Engine {

Status RecordingHapticDevice::PlayPattern(const std::string& patternJson) {
    // Parsed only as a check: the text itself is stored, and a rejected pattern leaves no record
    // to be counted.
    auto pattern = HapticPattern::Parse(patternJson);
    if (!pattern) return Fail(pattern.error());
    calls_.push_back({Kind::Pattern, patternJson});
    return Ok();
}

int RecordingHapticDevice::vibrationCount() const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
        return c.kind == Kind::Pattern || c.kind == Kind::Impulse;
    }));
}

}  // namespace Engine
