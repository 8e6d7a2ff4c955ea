#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// The device's vibration facility. Amplitudes and sharpness are in 0…1 (values outside
/// are clamped by the device); durations are seconds of real time.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;

    /// Short name for logs ("silent", "sdl-controller", …).
    virtual std::string_view name() const = 0;
    /// Opens the hardware (idempotent). Devices without hardware do nothing.
    virtual void Initialise() {}
    /// Stops and closes the hardware; Initialise opens it again.
    virtual void Release() {}

    /// Whether PlayPattern can render a timeline; callers fall back to an impulse if not.
    virtual bool SupportsPatterns() const = 0;
    /// Plays a pattern in the Apple haptic pattern JSON layout (see HapticPattern); fails,
    /// playing nothing, when the text is not such a pattern.
    virtual Status PlayPattern(const std::string& patternJson) = 0;
    /// One vibration: strength, feel (0 dull … 1 crisp) and length (s). [>= 0]
    virtual void PlayImpulse(float amplitude, float sharpness, float durationSeconds) = 0;
    /// Ends whatever is playing, pattern or impulse.
    virtual void Stop() = 0;
    /// Drives pattern timelines; called once per frame with the real clock (s).
    virtual void Update(double /*realSeconds*/) {}
};

}  // namespace Engine
