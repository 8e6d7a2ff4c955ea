/*
 * Runs the real game as a child process with SDL's audio driver chosen through the environment,
 * and judges sound by what is left behind: the mix file on disk and the lines in the output. A
 * headless run must not open a device, a windowed one must, and a windowed one with an unusable
 * driver must still finish normally.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Window.h"
#include "support/AppRun.h"

namespace {

using Halcyra::Testing::RunCommand;
using Halcyra::Testing::ScratchFolder;

// The game with SDL's "disk" sound driver: a device that writes the mix to a file, so whether
// a run opened a device shows in the folder.
std::string WithDiskSound(const ScratchFolder& dir, const std::string& args) {
    // The variables stand before the program path, so the shell sets them for this one command and
    // the test's own environment stays unchanged.
    return "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + (dir.path / "mix.raw").string() + " " +
           std::string(HALCYRA_APP_PATH) + " " + args + " --data-dir " + (dir.path / "data").string();
}

TEST(SoundRun, AHeadlessRunOpensNoSoundDevice) {
    ScratchFolder dir("halcyra-sound-headless");
    const auto r = RunCommand(WithDiskSound(dir, "--headless --seconds 3"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "mix.raw")) << "SDL's audio was started";
    EXPECT_EQ(r.output.find("Sound off"), std::string::npos) << r.output;
}

TEST(SoundRun, AWindowPlaysThroughTheDeviceOrGoesOnSilentWithOneLine) {
    if (!Engine::Window::IsDisplayAvailable()) GTEST_SKIP() << "needs a display (xvfb-run)";
    {
        ScratchFolder dir("halcyra-sound-window");
        const auto r = RunCommand(WithDiskSound(dir, "--seconds 1"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(std::filesystem::exists(dir.path / "mix.raw"));
        EXPECT_EQ(r.output.find("Sound off"), std::string::npos) << r.output;
    }
    ScratchFolder dir("halcyra-sound-none");
    const auto r = RunCommand("SDL_AUDIODRIVER=no-such-driver " + std::string(HALCYRA_APP_PATH) +
                              " --seconds 1 --data-dir " + (dir.path / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto first = r.output.find("Sound off: no audio");
    ASSERT_NE(first, std::string::npos) << r.output;
    // Searching from `first + 1` skips the line already found, so any hit is a second report.
    EXPECT_EQ(r.output.find("Sound off", first + 1), std::string::npos) << "logged once";
    // The quit line at 1.00 s shows that the run went its full length without sound.
    EXPECT_NE(r.output.find("quit after 1.00 s"), std::string::npos) << r.output;
}

}  // namespace
