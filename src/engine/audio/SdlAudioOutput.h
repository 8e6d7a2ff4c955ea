#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Result.h"

namespace Engine {

/// The platform's default sound device through SDL, fed by an AudioMixer from SDL's audio
/// thread. Opened only by a visible window; 32-bit float or 16-bit samples, whichever the
/// device takes.
class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the default device; fails (with SDL's reason) when there is none.
    static Result<std::unique_ptr<SdlAudioOutput>> Open();
    /// Closes the device (its callback has returned when this ends), then SDL's audio.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::string_view name() const override { return "sdl"; }
    int sampleRate() const override { return sampleRate_; }
    void Play(std::shared_ptr<const SoundClip> clip, float gain) override;
    void StopAll() override;

private:
    SdlAudioOutput() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool s16_ = false;
    std::unique_ptr<AudioMixer> mixer_;
    /// Every clip handed to the mixer stays here until the device is closed: the audio
    /// thread reads clips by raw pointer, and a game has only a handful of them.
    std::vector<std::shared_ptr<const SoundClip>> kept_;
};

}  // namespace Engine
