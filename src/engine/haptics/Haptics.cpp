/*
 * Keeps one haptic device for the whole process and lends it out by reference, using a silent one
 * while none is installed.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/SilentHapticDevice.h"

namespace Engine {
namespace {
SilentHapticDevice& Fallback() {
    static SilentHapticDevice silent;
    return silent;
}
std::unique_ptr<HapticDevice>& Installed() {
    static std::unique_ptr<HapticDevice> installed;
    return installed;
}
}  // namespace

HapticDevice& Haptics::device() {
    return Installed() ? *Installed() : Fallback();
}

std::unique_ptr<HapticDevice> Haptics::SetDevice(std::unique_ptr<HapticDevice> device) {
    // Moved out first, because assigning over it would destroy the device the caller is due to get
    // back.
    std::unique_ptr<HapticDevice> previous = std::move(Installed());
    Installed() = std::move(device);
    return previous;
}

}  // namespace Engine
