/*
 * Checks sound from recipe to output: the synthesiser's samples, the mixer's arithmetic and the
 * swapping of the global output. No audio device is involved; the mixer tests call Mix themselves,
 * so they decide exactly when queued requests become voices. Their clips have a constant level and
 * mostly share the mixer's rate of 1000, which makes one clip frame one output frame and lets sums
 * be checked by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Random.h"

namespace Engine {
namespace {

// The noise runs from 0.05 to 0.15 s, inside the 0.2 s tone, so the tone alone sets the clip's
// length.
ToneRecipe NoisyRecipe() {
    ToneRecipe r;
    r.name = "test";
    ToneRecipe::Layer tone;
    tone.duration = 0.2f;
    tone.frequency = 660.0f;
    tone.endFrequency = 990.0f;
    tone.attack = 0.0f;  // the synthesiser still ramps, so there is no click
    ToneRecipe::Layer noise;
    noise.wave = ToneRecipe::Wave::Noise;
    noise.start = 0.05f;
    noise.duration = 0.1f;
    noise.frequency = 2000.0f;
    r.layers = {tone, noise};
    r.peak = 0.25f;
    return r;
}

// Rendering must repeat exactly and must not advance the game's random source, or playing a sound
// would change a seeded game.
TEST(Synthesiser, SameRecipeSameSamplesAndTheGamesRandomSourceUntouched) {
    Random::Seed(42);
    const Random::State before = Random::GetState();
    const SoundClip a = Synthesiser::Render(NoisyRecipe());
    const SoundClip b = Synthesiser::Render(NoisyRecipe());
    EXPECT_EQ(a.samples(), b.samples());
    const Random::State after = Random::GetState();
    EXPECT_EQ(before.state, after.state) << "noise must not come from the game's seeded source";
}

TEST(Synthesiser, PeakIsTheRecipesAndBothEndsAreSilent) {
    const SoundClip clip = Synthesiser::Render(NoisyRecipe(), 48000);
    EXPECT_EQ(clip.sampleRate(), 48000);
    // 0.2 s at 48000 is 9600 samples; the tolerance allows 48 either way.
    EXPECT_NEAR(clip.duration(), 0.2, 1e-3);
    EXPECT_NEAR(clip.peak(), 0.25f, 1e-6f);
    ASSERT_GT(clip.samples().size(), 2u);
    EXPECT_LT(std::fabs(clip.samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
    // No step anywhere larger than a full-level sine at the highest pitch would make.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < clip.samples().size(); ++i)
        largestStep = std::max(largestStep, std::fabs(clip.samples()[i] - clip.samples()[i - 1]));
    EXPECT_LT(largestStep, 0.1f);
}

TEST(Synthesiser, EmptyOrZeroLengthRecipesGiveAnEmptyClip) {
    // Two ways to have nothing to render: no layers at all, then one layer that lasts 0 s.
    ToneRecipe r;
    EXPECT_TRUE(Synthesiser::Render(r).samples().empty());
    r.layers.push_back({});
    r.layers.back().duration = 0.0f;
    EXPECT_TRUE(Synthesiser::Render(r).samples().empty());
}

// A clip of constant level, so mixed values can be worked out by hand.
std::shared_ptr<const SoundClip> Flat(float level, int frames, int rate = 1000) {
    // Enqueue is given the raw pointer, so each test keeps this shared pointer in a local until it
    // has finished mixing.
    return std::make_shared<const SoundClip>("flat", rate,
                                             std::vector<float>(static_cast<std::size_t>(frames), level));
}

TEST(AudioMixer, EveryChannelGetsTheClipAtItsGainThenSilence) {
    auto clip = Flat(0.5f, 3);
    AudioMixer mixer(1000, 2, 16);
    ASSERT_TRUE(mixer.Enqueue(clip.get(), 0.5f));
    // Filled with 9 to show that Mix overwrites the buffer, the silent part included. Three frames
    // on two channels give six values of 0.5 × 0.5 = 0.25, and the other two frames give four
    // zeros.
    std::vector<float> out(10, 9.0f);
    mixer.Mix(out.data(), 5);
    const std::vector<float> expected{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, ANinthSoundTakesTheOldestVoice) {
    auto longClip = Flat(0.01f, 1000);
    AudioMixer mixer(1000, 1, 16);
    std::vector<float> out(4);
    for (int i = 0; i < AudioMixer::kVoices; ++i) {
        ASSERT_TRUE(mixer.Enqueue(longClip.get(), 1.0f));
        // Mixing one frame after each request starts the voices one by one, so they differ in age.
        // The clip's 1000 frames outlast the test, so no voice ends by itself.
        mixer.Mix(out.data(), 1);
    }
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoices);
    ASSERT_TRUE(mixer.Enqueue(longClip.get(), 1.0f));
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoices);
    // Eight voices of 0.01 add up to 0.08; a ninth would make it 0.09.
    EXPECT_NEAR(out[0], 0.08f, 1e-6f) << "still eight voices, not nine";
}

TEST(AudioMixer, AFullQueueDropsRequestsUntilTheNextBlockAndStopSilences) {
    auto clip = Flat(0.1f, 100);
    AudioMixer mixer(1000, 1, 16);
    // No Mix runs in this loop, so the requests pile up until the queue is full.
    for (std::uint32_t i = 0; i < AudioMixer::kQueueSize; ++i) ASSERT_TRUE(mixer.Enqueue(clip.get(), 1.0f));
    EXPECT_FALSE(mixer.Enqueue(clip.get(), 1.0f));
    EXPECT_FALSE(mixer.Enqueue(nullptr, 1.0f));
    std::vector<float> out(4);
    mixer.Mix(out.data(), 4);
    EXPECT_TRUE(mixer.Enqueue(clip.get(), 1.0f)) << "the block drained the queue";
    // One sound is playing and another is still queued at this point. The clip has 100 frames and
    // only 4 were mixed, so the silence below comes from the stop, not from the clip's end.
    ASSERT_TRUE(mixer.StopAll());
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST(AudioMixer, StackedVoicesBendUnderFullScaleAndSixteenBitFollowsFloat) {
    auto loud = Flat(0.9f, 64);
    // Mixing moves the voices on, so each sample format needs its own mixer, loaded alike.
    AudioMixer floats(1000, 1, 16), shorts(1000, 1, 16);
    for (int i = 0; i < AudioMixer::kVoices; ++i) {
        floats.Enqueue(loud.get(), 1.0f);
        shorts.Enqueue(loud.get(), 1.0f);
    }
    std::vector<float> f(40);
    std::vector<std::int16_t> s(40);
    // The plain sum would be 8 × 0.9 = 7.2. The output has to stay above the limiter's knee, yet
    // not pass 1.
    floats.Mix(f.data(), 40);
    shorts.Mix(s.data(), 40);  // larger than its 16-frame block: mixed in parts
    for (int i = 0; i < 40; ++i) {
        EXPECT_LE(f[i], 1.0f);
        EXPECT_GT(f[i], AudioMixer::kLimiterKnee);
        EXPECT_NEAR(s[i], std::lround(f[i] * 32767.0f), 1) << i;
    }
}

TEST(AudioMixer, AClipMadeAtHalfTheRateLastsAsLong) {
    auto clip = Flat(0.2f, 10, 500);
    AudioMixer mixer(1000, 1, 64);
    mixer.Enqueue(clip.get(), 1.0f);
    std::vector<float> out(30);
    mixer.Mix(out.data(), 30);
    int sounding = 0;
    for (float v : out) sounding += v > 0.0f;
    // Ten frames at rate 500 last 20 ms, which is 20 frames at rate 1000.
    EXPECT_NEAR(sounding, 20, 1);
}

TEST(Audio, SilentUntilAnOutputIsInstalledAndSilentAgainAfter) {
    EXPECT_EQ(Audio::output().name(), "silent");
    auto* recording = new RecordingAudioOutput();
    // Ownership passes to Audio here. The raw pointer is kept only to read the count, which must
    // happen before the output is replaced.
    EXPECT_EQ(Audio::SetOutput(std::unique_ptr<AudioOutput>(recording)), nullptr);
    Audio::output().Play(Flat(0.1f, 4), 0.5f);
    EXPECT_EQ(recording->Count("flat"), 1);
    // Taking the output out again also keeps it from reaching later tests in the same process.
    EXPECT_NE(Audio::SetOutput(nullptr), nullptr);
    EXPECT_EQ(Audio::output().name(), "silent");
}

}  // namespace
}  // namespace Engine
