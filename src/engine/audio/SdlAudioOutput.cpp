/*
 * Opens an SDL device and connects it to a mixer. Play and StopAll only queue requests on the
 * mixer; SDL's audio thread pulls the sound through Callback, which picks the mixer overload
 * matching the device's sample format. Open must fill in the format fields and the mixer before it
 * unpauses the device, because the callback reads them without a lock.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Engine {
namespace {
constexpr int kWantedRate = 44100;
// About 12 ms at 44.1 kHz: short enough that a tick lands with its frame.
constexpr Uint16 kWantedFrames = 512;
}  // namespace

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::Open() {
    using R = Result<std::unique_ptr<SdlAudioOutput>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::Failure(std::string("no audio: ") + SDL_GetError());
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());  // private constructor; owned at once
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kWantedFrames;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = out.get();
    SDL_AudioSpec have{};
    constexpr int kFlexible = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, kFlexible | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    if (device != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
        // A format the mixer does not write: let SDL convert from float instead.
        SDL_CloseAudioDevice(device);
        // Without the format flag SDL keeps the requested float format and converts behind the
        // callback, so `have.format` is one the mixer writes.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, kFlexible);
    }
    if (device == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return R::Failure("no audio device: " + reason);
    }
    out->device_ = device;
    out->sampleRate_ = have.freq;
    out->channels_ = std::max<int>(have.channels, 1);
    out->s16_ = have.format == AUDIO_S16SYS;
    out->mixer_ = std::make_unique<AudioMixer>(have.freq, out->channels_, std::max<int>(have.samples, 1));
    // SDL opens devices paused, so no callback runs until here, when the mixer is in place.
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Still 0 when Open failed; Open has then already shut the subsystem down, and a second quit
    // would unbalance SDL's count.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    const int sampleBytes = out->s16_ ? 2 : 4;
    // `bytes` covers all channels: 4096 bytes of stereo float are 4096 / (4 * 2) = 512 frames.
    const int frames = bytes / (sampleBytes * out->channels_);
    if (out->s16_)
        out->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    else
        out->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || !mixer_) return;
    // Stored before it is queued, as the audio thread may read the clip at once; the search keeps
    // repeated plays from growing the list.
    if (std::find(kept_.begin(), kept_.end(), clip) == kept_.end()) kept_.push_back(clip);
    mixer_->Enqueue(clip.get(), gain);
}

void SdlAudioOutput::StopAll() {
    if (mixer_) mixer_->StopAll();
}

}  // namespace Engine
