#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Engine {

class SoundClip;

/// Mixes short clips on a fixed set of voices. The game thread hands over play requests
/// through a lock-free single-writer queue; the audio thread drains it and mixes, so the
/// device's callback never allocates, locks or waits on the game. Clips are read by raw
/// pointer: whoever enqueues one keeps it alive until the mixer is gone.
class AudioMixer {
public:
    static constexpr int kVoices = 8;                ///< Sounds at once; the oldest gives way.
    static constexpr std::uint32_t kQueueSize = 32;  ///< Requests between two callbacks.
    /// Where summed voices start to be bent back under full scale instead of clipping.
    static constexpr float kLimiterKnee = 0.6f;

    /// `sampleRate` (Hz) and `channels` of the device; `maxFrames` is the largest block the
    /// device asks for at once (larger ones are mixed in parts). [all > 0]
    AudioMixer(int sampleRate, int channels, int maxFrames);

    /// Game thread. Starts `clip` at `gain` ([0, 1]) with the next block; false when the
    /// queue is full and the sound was dropped.
    bool Enqueue(const SoundClip* clip, float gain);
    /// Game thread. Silences every voice with the next block.
    bool StopAll();

    /// Audio thread. Writes `frames` interleaved frames (overwriting `out`).
    void Mix(float* out, int frames);
    void Mix(std::int16_t* out, int frames);

    /// Audio thread (or tests without one): voices sounding after the last block.
    int activeVoices() const;

private:
    struct Request {
        const SoundClip* clip = nullptr;  ///< Null: stop every voice.
        float gain = 0.0f;
    };
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0.0;  ///< In the clip's samples.
        float gain = 0.0f;
        std::uint64_t started = 0;
    };

    bool Push(Request request);
    void Drain();
    void Start(const Request& request);
    void MixBlock(float* out, int frames);

    int sampleRate_;
    int channels_;
    std::vector<float> scratch_;  ///< Float block for 16-bit devices, sized once.
    std::array<Request, kQueueSize> queue_{};
    std::atomic<std::uint32_t> written_{0};
    std::atomic<std::uint32_t> read_{0};
    std::array<Voice, kVoices> voices_{};
    std::uint64_t startCount_ = 0;
};

}  // namespace Engine
