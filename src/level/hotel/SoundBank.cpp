#include "level/hotel/SoundBank.h"

#include "engine/audio/Synthesiser.h"

namespace Halcyra::Level {
namespace {

using Engine::ToneRecipe;
using Layer = ToneRecipe::Layer;
using Wave = ToneRecipe::Wave;

// Notes (Hz).
constexpr float C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f, C7 = 2093.0f, G7 = 3136.0f;
constexpr float G5 = 784.0f, B5 = 987.8f, D6 = 1174.7f;

Layer Tone(Wave wave, float start, float duration, float frequency, float gain, float decay,
           float endFrequency = 0.0f, float attack = 0.004f) {
    Layer l;
    l.wave = wave;
    l.start = start;
    l.duration = duration;
    l.frequency = frequency;
    l.endFrequency = endFrequency;
    l.gain = gain;
    l.attack = attack;
    l.decay = decay;
    return l;
}

// A struck note: the fundamental and a quiet octave that dies first, which reads as a bell
// or a glass rather than a bare beep.
void Struck(ToneRecipe& r, float start, float frequency, float gain, float decay, float duration) {
    r.layers.push_back(Tone(Wave::Sine, start, duration, frequency, gain, decay));
    r.layers.push_back(
        Tone(Wave::Sine, start, duration * 0.6f, frequency * 2.0f, gain * 0.18f, decay * 0.4f));
}

// Short high glints at fixed, uneven times: no random source, so every burst sounds alike.
void Glints(ToneRecipe& r, float start, float gain) {
    constexpr float pitches[] = {2637.0f, 3520.0f, 2960.0f, 3951.0f, 3136.0f, 4186.0f, 2794.0f, 3729.0f};
    constexpr float offsets[] = {0.0f, 0.037f, 0.081f, 0.112f, 0.160f, 0.198f, 0.247f, 0.290f};
    for (int i = 0; i < 8; ++i)
        r.layers.push_back(Tone(Wave::Sine, start + offsets[i], 0.09f, pitches[i],
                                gain * (1.0f - 0.06f * static_cast<float>(i)), 0.03f, 0.0f, 0.002f));
}

}  // namespace

ToneRecipe SoundBank::Recipe(SoundCue cue) {
    ToneRecipe r;
    r.name = SoundCueName(cue);
    switch (cue) {
        case SoundCue::Pop:
            // A quick upward blip, rounded by a soft triangle an octave up.
            r.layers.push_back(Tone(Wave::Sine, 0.0f, 0.09f, 420.0f, 1.0f, 0.035f, 880.0f, 0.003f));
            r.layers.push_back(Tone(Wave::Triangle, 0.0f, 0.05f, 840.0f, 0.2f, 0.02f, 1500.0f, 0.002f));
            r.peak = 0.22f;
            break;
        case SoundCue::CoinTick:
            r.layers.push_back(Tone(Wave::Sine, 0.0f, 0.07f, C7, 0.8f, 0.025f, 0.0f, 0.002f));
            r.layers.push_back(Tone(Wave::Sine, 0.028f, 0.08f, G7, 0.6f, 0.03f, 0.0f, 0.002f));
            r.peak = 0.16f;
            break;
        case SoundCue::PurchaseChime:
            Struck(r, 0.0f, C6, 1.0f, 0.16f, 0.45f);
            Struck(r, 0.07f, E6, 0.9f, 0.16f, 0.45f);
            Struck(r, 0.14f, G6, 0.9f, 0.18f, 0.5f);
            Struck(r, 0.21f, C7, 0.85f, 0.28f, 0.7f);
            r.peak = 0.25f;
            break;
        case SoundCue::ConfettiSparkle:
            Glints(r, 0.0f, 1.0f);
            r.peak = 0.12f;
            break;
        case SoundCue::DoorSwing:
            // Air moved by the leaf (noise whose brightness rises with the swing), then a
            // soft wooden knock as it reaches the stop.
            r.layers.push_back(Tone(Wave::Noise, 0.0f, 0.24f, 300.0f, 1.0f, 0.08f, 1400.0f, 0.09f));
            r.layers.push_back(Tone(Wave::Sine, 0.19f, 0.08f, 180.0f, 0.5f, 0.025f, 140.0f, 0.002f));
            r.peak = 0.16f;
            break;
        case SoundCue::ElevatorDing:
            // Ding-dong, the second note lower, both ringing out.
            Struck(r, 0.0f, E6, 1.0f, 0.35f, 1.1f);
            Struck(r, 0.28f, C6, 0.9f, 0.4f, 1.1f);
            r.peak = 0.25f;
            break;
        case SoundCue::VideoGranted:
            // A bright rising arpeggio that lands on a held note, glints on top.
            for (float note : {G5, B5, D6})
                r.layers.push_back(Tone(Wave::Triangle, 0.06f * static_cast<float>(r.layers.size()), 0.2f,
                                        note, 0.8f, 0.08f));
            Struck(r, 0.18f, G6, 1.0f, 0.35f, 0.9f);
            Glints(r, 0.22f, 0.25f);
            r.peak = 0.25f;
            break;
        case SoundCue::NoAdsThanks:
            // The purchase chime's run, quicker, then the chord it spelt struck at once and
            // left to ring: the one purchase made with real money sounds the fullest.
            for (int i = 0; const float note : {C6, E6, G6})
                Struck(r, 0.06f * static_cast<float>(i++), note, 0.85f, 0.12f, 0.35f);
            for (const float note : {C6, E6, G6, C7}) Struck(r, 0.22f, note, 0.6f, 0.4f, 1.1f);
            Glints(r, 0.24f, 0.3f);
            r.peak = 0.25f;
            break;
    }
    return r;
}

const std::shared_ptr<const Engine::SoundClip>& SoundBank::Clip(SoundCue cue) {
    auto& clip = clips_[static_cast<std::size_t>(cue)];
    if (!clip)
        clip =
            std::make_shared<const Engine::SoundClip>(Engine::Synthesiser::Render(Recipe(cue), sampleRate_));
    return clip;
}

}  // namespace Halcyra::Level
