#pragma once

#include <string>
#include <vector>

#include "engine/haptics/HapticDevice.h"

namespace Engine {

/// Remembers every request, for tests and scripted runs.
class RecordingHapticDevice final : public HapticDevice {
public:
    enum class Kind { Initialise, Release, Pattern, Impulse, Stop };
    struct Call {
        Kind kind;
        std::string pattern;  ///< The pattern text (Pattern only).
        float amplitude = 0.0f;
        float sharpness = 0.0f;
        float duration = 0.0f;  ///< (s)
    };

    /// Devices without pattern support make callers take their fallback.
    explicit RecordingHapticDevice(bool supportsPatterns = true) : supportsPatterns_(supportsPatterns) {}

    std::string_view name() const override { return "recording"; }
    void Initialise() override { calls_.push_back({Kind::Initialise, {}}); }
    void Release() override { calls_.push_back({Kind::Release, {}}); }
    bool SupportsPatterns() const override { return supportsPatterns_; }
    /// Records only patterns that parse; others fail as on a real device.
    Status PlayPattern(const std::string& patternJson) override;
    void PlayImpulse(float amplitude, float sharpness, float durationSeconds) override {
        calls_.push_back({Kind::Impulse, {}, amplitude, sharpness, durationSeconds});
    }
    void Stop() override { calls_.push_back({Kind::Stop, {}}); }

    const std::vector<Call>& calls() const { return calls_; }
    /// Number of vibrations started (patterns and impulses).
    int vibrationCount() const;
    void Clear() { calls_.clear(); }

private:
    bool supportsPatterns_;
    std::vector<Call> calls_;
};

}  // namespace Engine
