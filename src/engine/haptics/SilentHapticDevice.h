#pragma once

#include "engine/haptics/HapticDevice.h"

namespace Engine {

/// No hardware: every request becomes a debug log line, so a headless run shows what
/// would have vibrated.
class SilentHapticDevice final : public HapticDevice {
public:
    std::string_view name() const override { return "silent"; }
    bool SupportsPatterns() const override { return true; }
    Status PlayPattern(const std::string& patternJson) override;
    void PlayImpulse(float amplitude, float sharpness, float durationSeconds) override;
    void Stop() override;
};

}  // namespace Engine
