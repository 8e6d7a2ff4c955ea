#pragma once

#include <memory>

#include "engine/haptics/HapticDevice.h"

namespace Engine {

/// The process's haptic device. Until the app installs one (the SDL device in the windowed
/// game), requests go to a silent device that logs them.
class Haptics {
public:
    static HapticDevice& device();
    /// Installs `device` (null: back to the silent one) and returns the one it replaces
    /// (null when that was the built-in silent device).
    static std::unique_ptr<HapticDevice> SetDevice(std::unique_ptr<HapticDevice> device);
};

}  // namespace Engine
