/*
 * Renders a recipe by adding its layers into one float buffer, then scaling the whole buffer to
 * the recipe's peak. Each layer runs its own oscillator or filtered noise through an envelope, and
 * the buffer grows to the end of the latest layer. The noise layers of a recipe draw from one
 * generator in turn, so their order affects the samples.
 */
#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// A step from silence to signal is heard as a click; a millisecond of rise is not heard as a ramp.
constexpr float kLeastAttack = 0.001f;
constexpr float kTailFade = 0.006f;

// xorshift32: tiny, and the same on every standard library.
struct NoiseSource {
    // Must not be zero: xorshift would then stay at zero for good.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Multiplies the attack and decay curve by a closing fade of at most a quarter of the layer: 0.1 s
// fades over 6 ms, 0.01 s over 2.5 ms. Needs a duration above zero, which Render checks, or the
// fade would divide by zero.
float Envelope(const ToneRecipe::Layer& layer, float t) {
    const float attack = std::max(layer.attack, kLeastAttack);
    float e = t < attack ? t / attack : 1.0f;
    if (layer.decay > 0.0f && t > attack) e *= std::exp(-(t - attack) / layer.decay);
    const float fade = std::min(kTailFade, layer.duration * 0.25f);
    return e * std::clamp((layer.duration - t) / fade, 0.0f, 1.0f);
}

void RenderLayer(const ToneRecipe::Layer& layer, int sampleRate, NoiseSource& noise,
                 std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, layer.start) * static_cast<float>(sampleRate));
    const auto count =
        static_cast<std::size_t>(std::max(0.0f, layer.duration) * static_cast<float>(sampleRate));
    if (first + count > out.size()) out.resize(first + count, 0.0f);
    // The floor of 1 Hz keeps the glide ratio `f1 / f0` finite.
    const float f0 = std::max(layer.frequency, 1.0f);
    const float f1 = layer.endFrequency > 0.0f ? layer.endFrequency : f0;
    const float dt = 1.0f / static_cast<float>(sampleRate);
    float phase = 0.0f, lowPassed = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        // An exponential glide sounds like an even slide in pitch, a linear one does not.
        const float f = f0 * std::pow(f1 / f0, t / layer.duration);
        float v = 0.0f;
        switch (layer.wave) {
            case ToneRecipe::Wave::Sine:
                v = std::sin(phase);
                break;
            case ToneRecipe::Wave::Triangle:
                // The arcsine folds the sine into straight slopes within ±pi/2; the factor brings
                // them to ±1.
                v = std::asin(std::sin(phase)) * (2.0f / std::numbers::pi_v<float>);
                break;
            case ToneRecipe::Wave::Noise: {
                // One-pole low-pass coefficient, recomputed for each sample so that the cut-off
                // follows the glide.
                const float a = 1.0f - std::exp(-kTwoPi * f * dt);
                lowPassed += a * (noise.Next() - lowPassed);
                v = lowPassed;
                break;
            }
        }
        // Accumulating the phase keeps the wave continuous while the pitch changes; wrapping it
        // keeps the float small and precise.
        phase = std::fmod(phase + kTwoPi * f * dt, kTwoPi);
        out[first + i] += v * layer.gain * Envelope(layer, t);
    }
}

}  // namespace

SoundClip Synthesiser::Render(const ToneRecipe& recipe, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    std::vector<float> samples;
    NoiseSource noise{kNoiseSeed};
    for (const ToneRecipe::Layer& layer : recipe.layers)
        if (layer.duration > 0.0f) RenderLayer(layer, sampleRate, noise, samples);
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // An empty or all-zero buffer has no level to scale from. Otherwise a loudest sample of 2.0
    // with a peak of 0.25 gives a scale of 0.125.
    if (loudest > 0.0f) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / loudest;
        for (float& s : samples) s *= scale;
    }
    return SoundClip(recipe.name, sampleRate, std::move(samples));
}

}  // namespace Engine
