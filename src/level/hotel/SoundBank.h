#pragma once

#include <array>
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/ToneRecipe.h"
#include "level/hotel/SoundCue.h"

namespace Halcyra::Level {

/// The game's effects, made in code: each cue's recipe, and its clip rendered on first use
/// (a run that never plays a cue never spends the time on it).
class SoundBank {
public:
    /// What the cue sounds like. Peaks sit at or under −12 dBFS; the frequent ones (coin,
    /// pop) and the ones that come on top of another (sparkle) lower still.
    static Engine::ToneRecipe Recipe(SoundCue cue);

    /// Clips are made at `sampleRate` (Hz), the output's own.
    explicit SoundBank(int sampleRate) : sampleRate_(sampleRate) {}

    const std::shared_ptr<const Engine::SoundClip>& Clip(SoundCue cue);

private:
    int sampleRate_;
    std::array<std::shared_ptr<const Engine::SoundClip>, kSoundCueCount> clips_{};
};

}  // namespace Halcyra::Level
