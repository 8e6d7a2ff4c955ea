#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Synthesiser.h"

namespace Engine {

/// No device: headless runs, and windows where none could be opened. Plays nothing.
class SilentAudioOutput final : public AudioOutput {
public:
    std::string_view name() const override { return "silent"; }
    int sampleRate() const override { return Synthesiser::kDefaultSampleRate; }
    void Play(std::shared_ptr<const SoundClip> /*clip*/, float /*gain*/) override {}
    void StopAll() override {}
};

}  // namespace Engine
