/*
 * Formats haptic requests as debug log lines, parsing patterns first so that bad text fails here
 * too.
 */
#include "engine/haptics/SilentHapticDevice.h"

#include <cstdio>

#include "engine/haptics/HapticPattern.h"
#include "engine/log/Log.h"

namespace Engine {

Status SilentHapticDevice::PlayPattern(const std::string& patternJson) {
    auto pattern = HapticPattern::Parse(patternJson);
    if (!pattern) return Fail(pattern.error());
    // A fixed buffer is enough because snprintf cuts longer text to 95 characters plus the
    // terminator.
    char line[96];
    std::snprintf(line, sizeof line, "Haptic pattern: %zu events over %.3f s",
                  pattern.value().events().size(), pattern.value().length());
    // Reached only after a successful parse, so a rejected pattern returns its error without
    // logging a line here.
    Log::Debug(line);
    return Ok();
}

void SilentHapticDevice::PlayImpulse(float amplitude, float sharpness, float durationSeconds) {
    char line[96];
    std::snprintf(line, sizeof line, "Haptic impulse: amplitude %.2f, sharpness %.2f, %.3f s",
                  static_cast<double>(amplitude), static_cast<double>(sharpness),
                  static_cast<double>(durationSeconds));
    Log::Debug(line);
}

void SilentHapticDevice::Stop() {
    Log::Debug("Haptic stop");
}

}  // namespace Engine
