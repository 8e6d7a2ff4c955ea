#pragma once

#include <vector>

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPattern.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace Engine {

/// Vibration through SDL: the rumble of the first game controller that has one, else the
/// first haptic device with rumble. With neither present it stays silent and logs each
/// request at debug level. Patterns are played event by event from Update, since SDL's
/// rumble takes one strength and length at a time.
class SdlHapticDevice final : public HapticDevice {
public:
    SdlHapticDevice() = default;
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    std::string_view name() const override;
    void Initialise() override;
    void Release() override;
    bool SupportsPatterns() const override { return true; }
    Status PlayPattern(const std::string& patternJson) override;
    void PlayImpulse(float amplitude, float sharpness, float durationSeconds) override;
    void Stop() override;
    void Update(double realSeconds) override;

    /// Whether a controller or haptic device was opened.
    bool hasHardware() const { return controller_ != nullptr || haptic_ != nullptr; }

private:
    void Rumble(float amplitude, float sharpness, double seconds);

    bool initialised_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
    double now_ = 0.0;
    double patternStart_ = 0.0;
    std::vector<HapticPatternEvent> pending_;  ///< Still to start, in time order.
    std::size_t next_ = 0;
};

}  // namespace Engine
