#pragma once

#include <string>
#include <vector>

namespace Engine {

/// A short mono sound held in memory, ready for the mixer. Immutable once made, so the
/// audio thread may read it while the game thread holds it.
class SoundClip {
public:
    SoundClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }                  ///< Samples per second. [> 0]
    const std::vector<float>& samples() const { return samples_; }  ///< [-1, 1]
    double duration() const;                                        ///< (s)
    /// Largest magnitude of any sample (0 … 1; 0.25 is −12 dBFS).
    float peak() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace Engine
