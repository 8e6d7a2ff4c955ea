#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/SoundClip.h"

namespace Engine {

/// Where sounds go: a device, nothing, or a recording for tests.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Short name for logs ("silent", "sdl", …).
    virtual std::string_view name() const = 0;
    /// Rate clips should be made at to play without resampling (Hz).
    virtual int sampleRate() const = 0;
    /// Starts `clip` at `gain` ([0, 1]) on top of what already plays. The output keeps the
    /// clip alive for as long as it may still read it.
    virtual void Play(std::shared_ptr<const SoundClip> clip, float gain = 1.0f) = 0;
    /// Silences everything playing.
    virtual void StopAll() = 0;
};

}  // namespace Engine
