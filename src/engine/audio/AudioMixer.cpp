/*
 * Mixes playing clips into interleaved sample blocks. One thread queues requests with Enqueue and
 * StopAll while another calls Mix; the requests cross in a ring buffer with two atomic counters,
 * without a lock. Mix drains the queue, sums the voices and then limits the sum, so a request
 * takes effect at the start of a block. Clips are held by raw pointer and must outlive their
 * queued requests and voices.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"

namespace Engine {
namespace {

// Below the knee the signal passes untouched; above it, it bends smoothly towards full scale,
// so stacked voices get softer instead of clipping hard.
float Limit(float x) {
    constexpr float knee = AudioMixer::kLimiterKnee;
    const float m = std::fabs(x);
    if (m <= knee) return x;
    // The curve meets the straight part with the same value and slope, and does not exceed 1. With
    // a knee of 0.8, an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float bent = knee + (1.0f - knee) * std::tanh((m - knee) / (1.0f - knee));
    return std::copysign(bent, x);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels, int maxFrames)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)) {
    // Allocated once here, so mixing needs no allocation. The minimum of one frame keeps the
    // 16-bit Mix moving forward.
    scratch_.resize(static_cast<std::size_t>(std::max(maxFrames, 1)) * static_cast<std::size_t>(channels_));
}

bool AudioMixer::Push(Request request) {
    const std::uint32_t w = written_.load(std::memory_order_relaxed);
    const std::uint32_t r = read_.load(std::memory_order_acquire);
    // The counters are never reduced to the queue size; unsigned subtraction gives the fill level
    // even after written_ has wrapped. A full queue drops the new request.
    if (w - r >= kQueueSize) return false;
    queue_[w % kQueueSize] = request;
    // Published after the slot is written; the release pairs with the acquire in Drain, so the
    // reader sees a complete request.
    written_.store(w + 1, std::memory_order_release);
    return true;
}

bool AudioMixer::Enqueue(const SoundClip* clip, float gain) {
    // A null clip must not get through, because in the queue it means stop all.
    if (!clip || clip->samples().empty()) return false;
    return Push({clip, std::clamp(gain, 0.0f, 1.0f)});
}

bool AudioMixer::StopAll() {
    return Push({nullptr, 0.0f});
}

// Requests run in order, so a stop silences what was queued before it and not what follows. The
// slots are given back together at the end, once they have been read.
void AudioMixer::Drain() {
    std::uint32_t r = read_.load(std::memory_order_relaxed);
    const std::uint32_t w = written_.load(std::memory_order_acquire);
    for (; r != w; ++r) {
        const Request& request = queue_[r % kQueueSize];
        if (request.clip)
            Start(request);
        else
            for (Voice& v : voices_) v.clip = nullptr;
    }
    read_.store(r, std::memory_order_release);
}

void AudioMixer::Start(const Request& request) {
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot)  // all busy: the one started first is the nearest to its end
        slot = &*std::min_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *slot = {request.clip, 0.0, request.gain, ++startCount_};
}

void AudioMixer::MixBlock(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples();
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device steps by 0.5, so
        // each second frame falls halfway between two samples. The position is kept in the voice
        // from block to block.
        const double step = static_cast<double>(v.clip->sampleRate()) / sampleRate_;
        for (int f = 0; f < frames; ++f) {
            const auto i = static_cast<std::size_t>(v.position);
            if (i >= s.size()) {
                v.clip = nullptr;
                break;
            }
            // Linear interpolation covers a clip made at another rate than the device's.
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The last sample blends towards silence instead of reading past the end.
            const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
            const float sample = (s[i] + (next - s[i]) * frac) * v.gain;
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += sample;
            v.position += step;
        }
    }
    for (int i = 0; i < frames * channels_; ++i) out[i] = Limit(out[i]);
}

void AudioMixer::Mix(float* out, int frames) {
    Drain();
    MixBlock(out, frames);
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    Drain();
    // Longer requests are split to fit the scratch buffer: with room for 512 frames, 1200 are
    // mixed as 512, 512 and 176.
    const int block = static_cast<int>(scratch_.size()) / channels_;
    while (frames > 0) {
        const int n = std::min(frames, block);
        MixBlock(scratch_.data(), n);
        for (int i = 0; i < n * channels_; ++i)
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
        out += static_cast<std::ptrdiff_t>(n) * channels_;
        frames -= n;
    }
}

// A clip still waiting in the queue does not count until a Mix has started it.
int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace Engine
