#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/player/VariableJoystick.h"
#include "level/PorterBuilder.h"
#include "level/Scenes.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"

namespace {

using namespace Halcyra::Level;

// One headless frame of the whole hotel structure (storeys 0 and 1 open, 24 closed, the
// navigation surface built) with the porter walking circles in the lobby under a held
// joystick: mover against the hotel's colliders, trigger volumes, camera rig.
void BM_HotelFrameWithPorterWalking(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    Halcyra::GamePlay::VariableJoystick* joystick = nullptr;
    Engine::GameObject* porter = nullptr;
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        BuildElevatorStops(world, level.value(), BuildHotelStructure(world, level.value()));
        joystick = BuildJoystick();
        porter = BuildPorter(level.value().lobby.playerSpawn.position);
    });
    world.LoadScene("Hotel");
    world.RunFrames(5);
    Engine::InputInjector input(Engine::Input::For(world));
    const Engine::Vector2 base = joystick->baseCenter();
    input.TouchDown(0, base);
    world.Step();
    float angle = 0;
    double walked = 0;
    Engine::Vector3 last = porter->transform()->position();
    for (auto _ : state) {
        angle += 0.03f;
        input.TouchMove(0, base + Engine::Vector2{std::cos(angle), std::sin(angle)} * 80.0f);
        world.Step();
        const Engine::Vector3 now = porter->transform()->position();
        walked += Engine::Vector3::Distance(now, last);
        last = now;
    }
    // Proof that the frame measured had the porter walking (units per frame).
    state.counters["walk/frame"] = walked / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HotelFrameWithPorterWalking)->Unit(benchmark::kMicrosecond);

// From the level file to the first frame of the hotel scene as the game registers it: read
// and check the file, build the scene, run its first frame (creation, start, the navigation
// build). The splash before it is not counted.
void BM_LevelFileToFirstHotelFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        Engine::PlayerPrefs::DeleteAll();
        if (auto loaded = HotelLevel::Load(); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        RegisterScenes(world);
        world.LoadScene(kHotelScene);
        world.Step();
        benchmark::DoNotOptimize(world.frameCount());
    }
}
BENCHMARK(BM_LevelFileToFirstHotelFrame)->Unit(benchmark::kMillisecond);

void BM_LevelFileLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
        benchmark::DoNotOptimize(level.ok());
    }
}
BENCHMARK(BM_LevelFileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
