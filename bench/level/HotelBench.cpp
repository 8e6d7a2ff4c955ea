#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"

#if __has_include("engine/physics/CharacterController.h")
#include "engine/physics/CharacterController.h"
#define HALCYRA_BENCH_MOVER 1
#endif

namespace {

using namespace Halcyra::Level;

// A stand-in for the porter: walks a loop through the lobby every frame (through the
// character mover once it is built in), so that the frame carries a moving body among the
// hotel's colliders and trigger volumes.
struct Walker : Engine::Component {
    float angle = 0;
    void Update() override {
        angle += 0.02f;
        const Engine::Vector3 target{4.0f * std::cos(angle), 0.0f, -4.0f + 2.0f * std::sin(angle)};
#ifdef HALCYRA_BENCH_MOVER
        if (auto* mover = GetComponent<Engine::CharacterController>()) {
            mover->Move(target - transform()->position() + Engine::Vector3{0, -0.05f, 0});
            return;
        }
#endif
        transform()->setPosition(target);
    }
};

Engine::GameObject* AddPorter(Engine::World& world) {
    Engine::GameObject* porter = world.CreateGameObject("Player");
    porter->setTag("Player");
    porter->transform()->setPosition({4, 0.05f, -4});
#ifdef HALCYRA_BENCH_MOVER
    auto* mover = porter->AddComponent<Engine::CharacterController>();
    mover->setCenter({0, 1, 0});
#endif
    porter->AddComponent<Walker>();
    return porter;
}

// One headless frame of the whole hotel structure (storeys 0 and 1 open, 24 closed) with
// the porter walking.
void BM_HotelFrameWithPorterWalking(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        BuildHotelStructure(world, level.value());
        AddPorter(world);
    });
    world.LoadScene("Hotel");
    world.RunFrames(10);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_HotelFrameWithPorterWalking)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the hotel: read and check the level file, build the
// scene, run its first frame (creation, start, the navigation build when it is built in).
void BM_LevelFileToFirstHotelFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
        if (!level) {
            state.SkipWithError(level.error().c_str());
            return;
        }
        Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        world.RegisterScene("Hotel", [&](Engine::Scene&) { BuildHotelStructure(world, level.value()); });
        world.LoadScene("Hotel");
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
