/*
 * Plays the game from launch until two seconds into the hotel scene, and records how long the
 * slowest steps and draws took. Each iteration wipes the saved data, builds a new world and, if
 * asked, opens a window on it. Frames before the hotel are run but not recorded. The results are
 * the counters, which hold the worst value over the iterations, while the benchmark's own time
 * covers whole launches.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/app/Presentation.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/scenes/GameSettings.h"
#include "level/GameBootstrap.h"
#include "level/Scenes.h"
#include "level/hotel/HotelLevel.h"

namespace {

using namespace Halcyra::Level;
using Clock = std::chrono::steady_clock;

// Takes the earlier point first: a start at 0 and an end 2,500 microseconds later give 2.5.
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The game from its first frame to two seconds after the splash, as the app runs it: the
// longest frame of game logic (World::Step) after the splash and, with a display, the
// longest draw, and the first hotel frame's step and draw. `range(0)`: 1 draws every frame
// in a hidden window (needs a display), 0 steps only.
void BM_FramesAfterTheSplash(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const bool draw = state.range(0) != 0;
    if (draw && !Engine::Window::IsDisplayAvailable()) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    Zember::Ostrin::SceneManagement::GameSettings::Use(Zember::Ostrin::SceneManagement::GameSettingsSO{});
    double maxStep = 0, maxDraw = 0, firstStep = 0, firstDraw = 0;
    for (auto _ : state) {
        // Preferences and SDK state outlive the world, so they are cleared here to make each
        // iteration a first launch.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PublisherSdk::Reset();
        if (auto loaded = HotelLevel::Load(); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        RegisterScenes(world);
        std::unique_ptr<Engine::Presentation> view;
        if (draw) {
            auto opened = Engine::Presentation::Open(world, GamePresentation(true));
            if (!opened) {
                state.SkipWithError(opened.error().c_str());
                return;
            }
            view = std::move(opened.value());
        }
        world.LoadScene(kFirstScene);
        bool hotel = false, first = true;
        double hotelAt = 0;
        // The limit is in game time, not wall time: at 1/60 s a step, 2.0 s is about 120 frames
        // after the hotel appears, however slow they are.
        while (!hotel || world.time() < hotelAt + 2.0) {
            const auto a = Clock::now();
            world.Step();
            const auto b = Clock::now();
            if (view) {
                view->Draw(world);
                // Waits for the renderer to finish, so that the draw time includes the work
                // submitted and none of it spills into the next step.
                view->renderer().WaitIdle();
            }
            const auto c = Clock::now();
            // Checked after the step and draw, so the frame in which the hotel becomes active is
            // itself recorded as the first.
            if (!hotel && world.GetActiveScene() && world.GetActiveScene()->name() == kHotelScene) {
                hotel = true;
                hotelAt = world.time();
            }
            if (!hotel) continue;
            if (first) {
                firstStep = std::max(firstStep, Ms(a, b));
                firstDraw = std::max(firstDraw, Ms(b, c));
                first = false;
            }
            maxStep = std::max(maxStep, Ms(a, b));
            maxDraw = std::max(maxDraw, Ms(b, c));
        }
        // The view was opened on this world, so it is closed before the world is destroyed.
        view.reset();
    }
    state.counters["maxStepMs"] = maxStep;
    state.counters["firstStepMs"] = firstStep;
    if (draw) {
        state.counters["maxDrawMs"] = maxDraw;
        state.counters["firstDrawMs"] = firstDraw;
    }
    Zember::Ostrin::SceneManagement::GameSettings::Reload();
}
BENCHMARK(BM_FramesAfterTheSplash)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
