#pragma once

#include <string>
#include <vector>

namespace Engine {

/// How the synthesiser makes one sound: layers of simple tones or filtered noise, each with
/// its own start, pitch glide and envelope, mixed and scaled to a peak level.
struct ToneRecipe {
    enum class Wave { Sine, Triangle, Noise };

    /// One voice of the sound. Its envelope rises linearly over `attack`, then falls
    /// exponentially with `decay` as time constant, and always fades to exact silence over
    /// the last few milliseconds of `duration`, so no layer ends in a click.
    struct Layer {
        Wave wave = Wave::Sine;
        float start = 0.0f;        ///< After the sound starts (s). [>= 0]
        float duration = 0.1f;     ///< (s) [> 0]
        float frequency = 440.0f;  ///< Pitch at the start (Hz); for noise, the low-pass cut-off. [> 0]
        /// Pitch at the end, reached on an exponential glide (Hz); 0: no glide. [>= 0]
        float endFrequency = 0.0f;
        float gain = 1.0f;      ///< Relative level in the mix. [0, 1]
        float attack = 0.004f;  ///< (s) [>= 0]
        float decay = 0.08f;    ///< Time constant of the fall (s); 0: no fall. [>= 0]
    };

    std::string name;  ///< What the clip is called (logs, recordings).
    std::vector<Layer> layers;
    /// Level of the loudest sample of the finished sound (0.25 is −12 dBFS). [0, 1]
    float peak = 0.25f;
};

}  // namespace Engine
