/*
 * Drives SDL rumble for single impulses and for timed patterns. Initialise picks one output, and
 * both kinds of request end in Rumble, which sends strength and length to that output or to a
 * shared silent device. A pattern is parsed into a queue, and Update starts its events as the
 * caller's clock passes their times, so playback advances only while Update is being called.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/haptics/SilentHapticDevice.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
// A transient tap has no length of its own; this is about one frame, felt as a click.
constexpr double kTransientSeconds = 0.02;

SilentHapticDevice& Silent() {
    static SilentHapticDevice silent;
    return silent;
}
}  // namespace

SdlHapticDevice::~SdlHapticDevice() {
    Release();
}

std::string_view SdlHapticDevice::name() const {
    if (controller_) return "sdl-controller";
    if (haptic_) return "sdl-haptic";
    return "silent";
}

void SdlHapticDevice::Initialise() {
    if (initialised_) return;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Debug(std::string("Haptics unavailable: ") + SDL_GetError());
        return;
    }
    // Set even if the scans below find no device, so Release still balances the subsystem start; a
    // failed start leaves it false and a later call tries again.
    initialised_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c))
            controller_ = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else if (h)
            SDL_HapticClose(h);
    }
    Log::Debug(std::string("Haptic device: ") + std::string(name()));
}

void SdlHapticDevice::Release() {
    if (!initialised_) return;
    // Stop needs the handles still open, and they are closed before their subsystems quit.
    Stop();
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    controller_ = nullptr;
    haptic_ = nullptr;
    SDL_QuitSubSystem(kSubsystems);
    initialised_ = false;
}

void SdlHapticDevice::Rumble(float amplitude, float sharpness, double seconds) {
    const float a = std::clamp(amplitude, 0.0f, 1.0f);
    const float s = std::clamp(sharpness, 0.0f, 1.0f);
    // Rounded up to at least 1 ms, so a zero-length request still reaches the device.
    const Uint32 ms = static_cast<Uint32>(std::max(1.0, std::ceil(seconds * 1000.0)));
    if (controller_) {
        // Sharpness moves strength from the heavy low-frequency motor to the light high one.
        const auto low = static_cast<Uint16>(a * (1.0f - 0.5f * s) * 65535.0f);
        // At full amplitude, sharpness 0 gives low 65535 and high 32767; sharpness 1 swaps them.
        const auto high = static_cast<Uint16>(a * (0.5f + 0.5f * s) * 65535.0f);
        SDL_GameControllerRumble(controller_, low, high, ms);
    } else if (haptic_) {
        SDL_HapticRumblePlay(haptic_, a, ms);
    } else {
        Silent().PlayImpulse(amplitude, sharpness, static_cast<float>(seconds));
    }
}

Status SdlHapticDevice::PlayPattern(const std::string& patternJson) {
    auto pattern = HapticPattern::Parse(patternJson);
    // A parse failure returns before the queue is touched, so a pattern already playing carries
    // on.
    if (!pattern) return Fail(pattern.error());
    pending_ = pattern.value().events();
    next_ = 0;
    patternStart_ = now_;
    Update(now_);  // events at time 0 start at once
    return Ok();
}

void SdlHapticDevice::PlayImpulse(float amplitude, float sharpness, float durationSeconds) {
    Rumble(amplitude, sharpness, std::max(0.0f, durationSeconds));
}

void SdlHapticDevice::Stop() {
    pending_.clear();
    next_ = 0;
    if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

void SdlHapticDevice::Update(double realSeconds) {
    now_ = realSeconds;
    // Stops at the first event not yet due, which relies on time order; after a late call, all
    // overdue events start in this one pass.
    while (next_ < pending_.size() && pending_[next_].time <= now_ - patternStart_) {
        const HapticPatternEvent& e = pending_[next_++];
        Rumble(e.intensity, e.sharpness, e.continuous ? e.duration : kTransientSeconds);
    }
}

}  // namespace Engine
