#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Synthesiser.h"

namespace Engine {

/// Remembers every sound asked for, for tests.
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Played {
        std::string name;  ///< The clip's name.
        float gain = 0.0f;
        std::shared_ptr<const SoundClip> clip;
    };

    std::string_view name() const override { return "recording"; }
    int sampleRate() const override { return Synthesiser::kDefaultSampleRate; }
    void Play(std::shared_ptr<const SoundClip> clip, float gain) override;
    void StopAll() override { ++stops_; }

    const std::vector<Played>& played() const { return played_; }
    /// How often a clip of that name was played.
    int Count(std::string_view clipName) const;
    /// Names in the order played.
    std::vector<std::string> Names() const;
    int stops() const { return stops_; }
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
    int stops_ = 0;
};

}  // namespace Engine
