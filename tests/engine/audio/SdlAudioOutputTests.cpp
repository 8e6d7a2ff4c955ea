#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/Synthesiser.h"

namespace Engine {
namespace {

// SDL's "disk" driver is a real device as far as the output can tell: it pulls blocks from the
// callback at the device's pace and writes them to a file, so what the player would hear can
// be read back.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        file =
            std::filesystem::temp_directory_path() /
            ("halcyra-mix-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove(file);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }
    std::filesystem::path file;
};

TEST_F(SdlAudioOutputTest, APlayedClipReachesTheDeviceAtItsLevel) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto opened = SdlAudioOutput::Open();
    ASSERT_TRUE(opened) << opened.error();
    ToneRecipe recipe;
    recipe.name = "beep";
    recipe.layers.push_back({});
    recipe.layers.back().duration = 0.1f;
    recipe.peak = 0.25f;
    auto clip = std::make_shared<const SoundClip>(Synthesiser::Render(recipe, opened.value()->sampleRate()));
    opened.value()->Play(clip, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    opened.value().reset();  // closing waits for the callback

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    // The device was asked for 32-bit floats and the disk driver takes them as they are.
    float loudest = 0.0f;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        float v;
        std::memcpy(&v, bytes.data() + i, 4);
        loudest = std::max(loudest, std::fabs(v));
    }
    EXPECT_NEAR(loudest, 0.25f, 0.01f);
}

TEST_F(SdlAudioOutputTest, NoDeviceIsAFailureWithSdlsReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto opened = SdlAudioOutput::Open();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("no audio"), std::string::npos) << opened.error();
}

}  // namespace
}  // namespace Engine
