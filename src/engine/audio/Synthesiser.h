#pragma once

#include <cstdint>

#include "engine/audio/SoundClip.h"
#include "engine/audio/ToneRecipe.h"

namespace Engine {

/// Turns a recipe into a clip. Noise comes from the synthesiser's own generator, seeded
/// afresh for every clip, so the same recipe gives the same samples on every run and the
/// game's random source is never drawn from.
class Synthesiser {
public:
    static constexpr int kDefaultSampleRate = 44100;  ///< (Hz)
    static constexpr std::uint32_t kNoiseSeed = 0x9e3779b9u;

    /// Renders `recipe` at `sampleRate` (Hz, [8000, 192000]; others are clamped into it).
    static SoundClip Render(const ToneRecipe& recipe, int sampleRate = kDefaultSampleRate);
};

}  // namespace Engine
